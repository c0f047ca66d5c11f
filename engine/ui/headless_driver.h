#pragma once
// The headless driver: runs the engine without a screen for tests and tools. It
// owns an engine, builds and loads scenes, advances time on the fake clock and
// reads the log. The UI part (taps, drags, what is visible) builds on it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/util/math.h"

namespace engine {

// What the screen shows, in draw order: the driver's reading of the seen graphics of
// engine/ui/visible_graphics.h (see HeadlessDriver::Visible).
struct VisibleUi {
    struct Label {
        std::string path;
        std::string text;
        std::string textId;
    };
    struct Control {
        std::string path;
        std::string kind;  // "button", "toggle", "slider", "dropdown", "input"
        std::string text;  // the first label shown on it
        std::string textId;
        bool interactable = true;
        bool takesTaps = false;  // interactable, and a tap on it reaches it now
        bool isOn = false;       // toggles
        float value = 0;         // sliders, dropdowns
    };
    struct Video {
        std::string path;
        float position = 0;
        bool playing = false;
    };
    std::vector<std::string> screens;  // paths
    std::vector<Label> labels;
    std::vector<Control> controls;
    std::vector<Video> videos;  // videos whose surface is seen

    const Control* FindControl(const std::string& textIdOrText) const;
    bool ShowsText(const std::string& textIdOrText) const;
    // One line per item, for test failure messages and tools.
    std::string Describe() const;
};

class HeadlessDriver {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessDriver();
    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }

    void RegisterScene(const std::string& name, Engine::SceneBuilder builder) {
        engine_.RegisterScene(name, std::move(builder));
    }
    void LoadScene(const std::string& name) { engine_.LoadScene(name); }

    void Tick(double seconds = kFrame) { engine_.Tick(seconds); }
    void RunFor(double seconds, double step = kFrame) { engine_.RunFor(seconds, step); }
    // Runs frames until the condition holds or `maxSeconds` have passed; true when it
    // holds.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds, double step = kFrame);

    // The UI. A tap is a finger down at the centre of the shown part of a control, a
    // frame, the finger up, a frame. A tap by path or text is refused (false, logged)
    // when the object is missing or nothing of it is seen uncovered, or when something
    // else is on top at that point.
    bool Tap(const std::string& objectPath);
    // The label of this text id, else of this text (the first in draw order whose tap
    // reaches it when several are seen), and so the control it is on.
    bool TapText(const std::string& textIdOrText);
    void TapAt(Vector2 screenPoint);
    // A finger down at `from`, moved to `to` in `steps` frames, up.
    void Drag(Vector2 from, Vector2 to, int steps = 5);
    // The device back key, for one frame.
    void PressBack();
    // What is shown now: the labels, controls and videos of the seen, uncovered
    // graphics. Screens are the shown objects that `screenFilter` accepts (by default the
    // children of the scene's roots with something shown below them).
    VisibleUi Visible() const;
    std::function<bool(const GameObject&)> screenFilter;

    // The log since the driver was made (or since ClearLog).
    bool LogContains(std::string_view fragment) const { return Log::Contains(fragment); }
    void ClearLog() { Log::ClearCapture(); }

  private:
    Engine engine_;
};

}  // namespace engine
