#pragma once
// Touches, the mouse and keys as the application reads them, and the injection that
// front ends and tests use to feed them (nothing here reads a device). Injected input
// waits in a queue and is applied in the input step at the start of the next frame,
// so every reader sees one consistent state for the whole frame: a key that went down
// reads as "down this frame" everywhere in that frame and nowhere in the next. A touch
// changes phase at most once a frame (a press and a release injected together take
// two frames). The device back key is Escape.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/util/math.h"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Back = Escape,  // the device back key
};

// The input state of one engine; reached through the static Input facade.
class InputSystem {
  public:
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKeyDown() const;
    Vector2 mousePosition() const { return mousePosition_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void TouchCancel(int fingerId);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void MouseMove(Vector2 position);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);

  private:
    enum class Kind {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp
    };
    struct Event {
        Kind kind;
        int id;  // finger id, key code or mouse button
        Vector2 position;
    };
    struct ButtonState {
        bool held = false;
        uint64_t downFrame = 0;
        uint64_t upFrame = 0;
    };
    void BeginFrame();
    bool Apply(const Event& event);  // false: the event must wait for the next frame
    Touch* FindTouch(int fingerId);
    bool ApplyButton(ButtonState& state, bool down);
    static bool Down(const ButtonState& state, uint64_t frame) {
        return state.downFrame == frame && frame != 0;
    }
    static bool Up(const ButtonState& state, uint64_t frame) {
        return state.upFrame == frame && frame != 0;
    }

    Engine& engine_;
    uint64_t hook_ = 0;
    uint64_t frame_ = 0;
    std::deque<Event> pending_;
    std::vector<Touch> touches_;
    std::vector<int> changedThisFrame_;  // finger ids
    std::map<int, ButtonState> keys_;
    std::map<int, ButtonState> mouseButtons_;
    Vector2 mousePosition_;
};

// The input of the current engine.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch for an index out of range
    static const std::vector<Touch>& touches();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Injection.
    static void TouchBegin(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchEnd(int fingerId);
    static void TouchCancel(int fingerId);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void PressKey(KeyCode key);  // down and up: one frame down
    static void PressBack() { PressKey(KeyCode::Escape); }
    static void MouseMove(Vector2 position);
    static void MouseButtonDown(int button);
    static void MouseButtonUp(int button);

    static InputSystem& system();
};

}  // namespace engine
