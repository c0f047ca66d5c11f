#pragma once
// Pieces for the tests of the narrated exams: a lesson menu stand-in that leaves the
// back key to its running game, its game's panel, the feedback boxes, clips of any
// length and the clips played since a moment. The panel, its overlays and its answer
// buttons come from the application's own builders (shell/screens/screen_builders.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/audio.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "lessons/feedback_boxes.h"
#include "lessons/game_base.h"
#include "shell/boxes/box_builders.h"
#include "shell/screens/menu.h"
#include "shell/screens/screen_builders.h"
#include "shell/widgets/item_animator.h"

namespace exam_test {

// A lesson menu as far as its exam goes: the back key is the game's while it runs.
struct ExamMenuStub : shell::Menu {
    lessons::GameBase* game = nullptr;
    bool LeavesBackKeyToGame() const override { return game && game->IsPlaying(); }
};

inline ExamMenuStub* AddExamMenu(const char* name, engine::GameObject* parent) {
    return shell::screen_builders::ScreenPanel(name, parent, "")->AddComponent<ExamMenuStub>();
}

// The game's panel inside the menu, as the application builds it: hidden and taking no
// input until the game starts.
inline engine::GameObject* AddGamePanel(shell::Menu* menu) {
    return shell::screen_builders::GamePanel("Game", menu->gameObject());
}

inline void AddFeedbackBoxes(engine::GameObject* canvas) {
    shell::box_builders::BoxWindow("Box_Talking", canvas, {40, 40, 560, 300})
        .box->AddComponent<lessons::Box_Talking>();
    shell::box_builders::BoxPanel("Box_TryAgain", canvas)
        .box->AddComponent<lessons::Box_TryAgain>();
}

inline engine::AudioClipRef Clip(const std::string& name, float length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, name, length});
}

using shell::screen_builders::FadingOverlay;
using shell::screen_builders::GrowingButton;

// Seconds since a game's start on the driver's fake clock.
class GameClock {
  public:
    explicit GameClock(engine::HeadlessDriver& driver) : driver_(driver) {}
    void Reset() { start_ = Time(); }
    double start() const { return start_; }
    double Now() const { return Time() - start_; }
    // Runs to `at` seconds after the start (nothing when that is past).
    void RunTo(double at) {
        if (at > Now())
            driver_.RunFor(at - Now());
    }

  private:
    double Time() const { return driver_.engine().clock().time(); }
    engine::HeadlessDriver& driver_;
    double start_ = 0;
};

// A clip played (its path), at a time counted from `since`.
struct Played {
    std::string clip;
    double at;
};
inline std::vector<Played> PlaysSince(double since) {
    std::vector<Played> plays;
    for (const auto& play : engine::AudioSystem::current().plays())
        if (play.at >= since - 1e-9 && play.clip != "MenuMusic")
            plays.push_back({play.clip, play.at - since});
    return plays;
}

inline bool Showing(const shell::HUDBox* box) {
    return box && box->bActive;
}

}  // namespace exam_test
