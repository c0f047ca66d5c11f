/*
 * Collects input events in a queue and applies them at the start of each frame, so everything that
 * reads input during a frame sees one steady state. Apply either consumes the event at the front
 * or leaves it for the next frame when its change would hide one already made in this frame. The
 * static Input functions forward to the InputSystem of the current engine.
 */
#include "engine/ui/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameStage::Input, [this] { BeginFrame(); });
}

// The hook calls into this object through `this`, so it must not outlive it.
InputSystem::~InputSystem() {
    engine_.RemoveHook(hook_);
}

void InputSystem::BeginFrame() {
    // Set first, because button changes below are stamped with this number and the down and up
    // queries compare against it.
    frame_ = engine_.clock().frameCount();
    // Ended and cancelled touches stay in the list for the one frame that reports them and are
    // removed at the start of the next.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Fingers without a new event this frame count as resting; a move applied below sets phase and
    // delta again.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    changedThisFrame_.clear();
    while (!pending_.empty()) {
        // A blocked event also holds back everything behind it, whatever finger or key that
        // belongs to. Skipping past it would deliver events out of order.
        if (!Apply(pending_.front()))
            break;
        pending_.pop_front();
    }
}

// The pointer leads into `touches_` and is only good until a touch is added or removed.
Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

// Returns true when the event is used up, including when it changes nothing, and false to retry
// next frame. Each button may go down once and up once per frame: for down, up, down queued
// together, the first frame takes down and up, and the second down waits for the next.
bool InputSystem::ApplyButton(ButtonState& state, bool down) {
    if (down) {
        if (state.held)
            return true;  // already down: nothing changes
        if (state.downFrame == frame_)
            return false;
        state.held = true;
        state.downFrame = frame_;
    } else {
        if (!state.held)
            return true;
        if (state.upFrame == frame_)
            return false;
        state.held = false;
        state.upFrame = frame_;
    }
    return true;
}

// True means the event is finished with, false that it stays at the front. Moves and ends for an
// unknown finger return true, since waiting for them would block the queue for good.
bool InputSystem::Apply(const Event& e) {
    bool changed = std::find(changedThisFrame_.begin(), changedThisFrame_.end(), e.id) !=
                   changedThisFrame_.end();
    Touch* touch = nullptr;
    switch (e.kind) {
        case Kind::TouchBegin:
            if (FindTouch(e.id)) {
                Log::Warning("input: finger " + std::to_string(e.id) + " is already down");
                return true;
            }
            touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
            changedThisFrame_.push_back(e.id);
            return true;
        case Kind::TouchMove:
            touch = FindTouch(e.id);
            if (!touch)
                return true;
            // A touch that began in this frame must be seen as Began first, so its move waits.
            // Further moves in the same frame are merged instead.
            if (changed && touch->phase != TouchPhase::Moved)
                return false;
            // Deltas add up over merged moves: a finger at x 10 moved to 14 and then to 20 reports
            // 4 + 6 = 10 for the frame.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            touch->phase = TouchPhase::Moved;
            if (!changed)
                changedThisFrame_.push_back(e.id);
            return true;
        case Kind::TouchEnd:
        case Kind::TouchCancel:
            touch = FindTouch(e.id);
            if (!touch)
                return true;
            // An end waits for a frame in which the finger has not changed. Begin, move and end
            // queued together therefore take three frames, each showing one phase.
            if (changed)
                return false;
            touch->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
            changedThisFrame_.push_back(e.id);
            return true;
        case Kind::KeyDown:
            return ApplyButton(keys_[e.id], true);
        case Kind::KeyUp:
            return ApplyButton(keys_[e.id], false);
        case Kind::MouseMove:
            // Moves are not limited per frame; the last position applied is the one read.
            mousePosition_ = e.position;
            return true;
        case Kind::MouseDown:
            return ApplyButton(mouseButtons_[e.id], true);
        case Kind::MouseUp:
            return ApplyButton(mouseButtons_[e.id], false);
    }
    return true;
}

// Uses find so that asking about a key never adds an entry; a key that was never pressed reads as
// not held.
bool InputSystem::GetKey(KeyCode key) const {
    auto it = keys_.find(static_cast<int>(key));
    return it != keys_.end() && it->second.held;
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    auto it = keys_.find(static_cast<int>(key));
    return it != keys_.end() && Down(it->second, frame_);
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    auto it = keys_.find(static_cast<int>(key));
    return it != keys_.end() && Up(it->second, frame_);
}

bool InputSystem::anyKeyDown() const {
    for (const auto& [key, state] : keys_) {
        if (Down(state, frame_))
            return true;
    }
    return false;
}

bool InputSystem::GetMouseButton(int button) const {
    auto it = mouseButtons_.find(button);
    return it != mouseButtons_.end() && it->second.held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    auto it = mouseButtons_.find(button);
    return it != mouseButtons_.end() && Down(it->second, frame_);
}

bool InputSystem::GetMouseButtonUp(int button) const {
    auto it = mouseButtons_.find(button);
    return it != mouseButtons_.end() && Up(it->second, frame_);
}

// This and the calls below only append to the queue, and nothing shows until the next BeginFrame.
// The queue has no lock, so call them on the thread that runs the frames.
void InputSystem::TouchBegin(int fingerId, Vector2 position) {
    pending_.push_back({Kind::TouchBegin, fingerId, position});
}
void InputSystem::TouchMove(int fingerId, Vector2 position) {
    pending_.push_back({Kind::TouchMove, fingerId, position});
}
void InputSystem::TouchEnd(int fingerId) {
    pending_.push_back({Kind::TouchEnd, fingerId, {}});
}
void InputSystem::TouchCancel(int fingerId) {
    pending_.push_back({Kind::TouchCancel, fingerId, {}});
}
void InputSystem::KeyDown(KeyCode key) {
    pending_.push_back({Kind::KeyDown, static_cast<int>(key), {}});
}
void InputSystem::KeyUp(KeyCode key) {
    pending_.push_back({Kind::KeyUp, static_cast<int>(key), {}});
}
void InputSystem::MouseMove(Vector2 position) {
    pending_.push_back({Kind::MouseMove, 0, position});
}
void InputSystem::MouseButtonDown(int button) {
    pending_.push_back({Kind::MouseDown, button, {}});
}
void InputSystem::MouseButtonUp(int button) {
    pending_.push_back({Kind::MouseUp, button, {}});
}

// ---- facade ----

InputSystem& Input::system() {
    // Looked up on each call, so the functions below follow whichever engine is current.
    return Engine::Current().Service<InputSystem>();
}

int Input::touchCount() {
    return static_cast<int>(system().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& all = system().touches();
    // An index out of range gives a default Touch rather than an error, so check touchCount first
    // to tell it from a real one.
    if (index < 0 || index >= static_cast<int>(all.size()))
        return {};
    return all[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // This is the live list, which changes when the next frame begins; copy it to keep it longer.
    return system().touches();
}
bool Input::GetKey(KeyCode key) {
    return system().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return system().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return system().GetKeyUp(key);
}
bool Input::anyKeyDown() {
    return system().anyKeyDown();
}
Vector2 Input::mousePosition() {
    return system().mousePosition();
}
bool Input::GetMouseButton(int button) {
    return system().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return system().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return system().GetMouseButtonUp(button);
}
void Input::TouchBegin(int fingerId, Vector2 position) {
    system().TouchBegin(fingerId, position);
}
void Input::TouchMove(int fingerId, Vector2 position) {
    system().TouchMove(fingerId, position);
}
void Input::TouchEnd(int fingerId) {
    system().TouchEnd(fingerId);
}
void Input::TouchCancel(int fingerId) {
    system().TouchCancel(fingerId);
}
void Input::KeyDown(KeyCode key) {
    system().KeyDown(key);
}
void Input::KeyUp(KeyCode key) {
    system().KeyUp(key);
}
void Input::PressKey(KeyCode key) {
    // Down and up can both be applied in one frame, so the key may no longer be held when that
    // frame reads it: look for it with GetKeyDown. Two presses queued together take two frames.
    system().KeyDown(key);
    system().KeyUp(key);
}
void Input::MouseMove(Vector2 position) {
    system().MouseMove(position);
}
void Input::MouseButtonDown(int button) {
    system().MouseButtonDown(button);
}
void Input::MouseButtonUp(int button) {
    system().MouseButtonUp(button);
}

}  // namespace engine
