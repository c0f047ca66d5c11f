/*
 * Checks cut-scenes, which call named handlers on child objects at set times, and the animator's
 * state machine driven by named flags. A fixture puts a 1 s cut-scene in the catalogue, builds the
 * object tree its action paths refer to, and records both the handler calls and the global stopped
 * event. When a cut-scene reaches its end, the callback given to Play runs first and the event
 * follows; stopping it early sends the event alone. The tests step the engine by 0.1 s, so actions
 * fall on frame boundaries.
 */
#include "engine/media/cutscene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/scene/animator.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {
// Notes the argument and the game time in tenths of a second. An empty argument leaves two spaces
// in the text, as in "Show  at 3".
struct Buttons : Component {
    std::vector<std::string> calls;
    Buttons() {
        RegisterHandler("Show", [this](const Value& v) {
            calls.push_back("Show " + v.AsString() + " at " +
                            std::to_string(static_cast<int>(Time::time() * 10)));
        });
    }
};

struct CutSceneFixture {
    Engine engine;
    CutScene* cutscene;
    Buttons* buttons;
    std::vector<std::string> stopped;
    // Declared after the list it fills, so it is destroyed first and no event can reach a list
    // that is gone.
    Subscription subscription{EventBus::AddListener<std::string>(
        CutScene::kStoppedEvent, [this](std::string name) { stopped.push_back(name); })};
    CutSceneFixture() {
        // The action at 0.5 s is listed before the one at 0.2 s, so the tests also show that time
        // decides the order.
        MediaCatalogue::current().AddCutScene({"MenuIntro",
                                               1.0,
                                               {{0.5, "Panel/Buttons", "Show", "all", true},
                                                {0.2, "Panel/Buttons", "Show", "", false}}});
        GameObject* root = GameObject::Create("Menu");
        cutscene = root->AddComponent<CutScene>();
        cutscene->cutsceneName = "MenuIntro";
        // The names must match the path "Panel/Buttons", which is resolved below the object
        // carrying the cut-scene.
        buttons = GameObject::Create("Buttons", GameObject::Create("Panel", root))
                      ->AddComponent<Buttons>();
    }
};
}  // namespace

TEST(CutScenes, RunTimedActionsThenTheEndCallbackThenTheGlobalEvent) {
    CutSceneFixture f;
    double endedAt = -1;
    // Play therefore starts at 0.1 s, which moves the actions from 0.2 and 0.5 to 0.3 and 0.6 on
    // the game clock, and the end to 1.1.
    f.engine.Tick(0.1);
    EXPECT_DOUBLE_EQ(f.cutscene->length(), 1.0);
    f.cutscene->Play([&] {
        endedAt = Time::time();
        EXPECT_TRUE(f.stopped.empty());  // the callback comes first
    });
    f.engine.RunFor(0.8, 0.1);
    EXPECT_EQ(f.buttons->calls, (std::vector<std::string>{"Show  at 3", "Show all at 6"}));
    EXPECT_TRUE(f.stopped.empty());
    EXPECT_LT(endedAt, 0);
    f.engine.RunFor(0.3, 0.1);
    EXPECT_NEAR(endedAt, 1.1, 0.11);
    EXPECT_EQ(f.stopped, std::vector<std::string>{"MenuIntro"});
    EXPECT_FALSE(f.cutscene->isPlaying());
}

TEST(CutScenes, StopEndsEarlyWithoutTheCallbackAndLoopingStartsAgain) {
    CutSceneFixture f;
    bool ended = false;
    f.cutscene->Play([&] { ended = true; });
    f.engine.RunFor(0.3, 0.1);
    f.cutscene->Stop();
    // Running well past the normal end shows that the callback was dropped and not merely delayed.
    f.engine.RunFor(2, 0.1);
    EXPECT_FALSE(ended);
    EXPECT_EQ(f.stopped, std::vector<std::string>{"MenuIntro"});

    f.buttons->calls.clear();
    f.cutscene->SetWrapMode(CutScene::WrapMode::Loop);
    f.cutscene->Play();
    // In 2.3 s the actions fall at 0.2, 0.5, 1.2, 1.5 and 2.2.
    f.engine.RunFor(2.3, 0.1);
    EXPECT_TRUE(f.cutscene->isPlaying());
    EXPECT_EQ(f.buttons->calls.size(), 5u);  // two a pass, the fifth in the third pass
}

TEST(CutScenes, AnUnknownCutSceneIsLoggedAndEndsAtOnce) {
    tavik_test::LogCapture log;
    CutSceneFixture f;
    f.cutscene->cutsceneName = "Missing";
    bool ended = false;
    f.cutscene->Play([&] { ended = true; });
    f.engine.RunFor(0.2, 0.1);
    // The callback still runs for an unknown name, so code waiting for the end is not left
    // hanging.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(log.Contains("cut-scene 'Missing' is not in the media catalogue"));
}

TEST(Animators, NamedBoolsMoveTheStateMachine) {
    Engine engine;
    auto* man = GameObject::Create("Man")->AddComponent<Animator>();
    // The first state added is the current one without any call to select it.
    man->AddState("Idle");
    man->AddTransition("", "GoRight", "GoRight", true);
    man->AddTransition("GoRight", "Idle", "GoRight", false);
    man->AddTransition("Idle", "GoLeft", "GoLeft", true);
    EXPECT_EQ(man->currentState(), "Idle");
    EXPECT_FALSE(man->GetBool("GoRight"));
    man->SetBool("GoRight", true);
    EXPECT_TRUE(man->GetBool("GoRight"));
    EXPECT_EQ(man->currentState(), "GoRight");
    man->SetBool("GoLeft", true);  // no transition from GoRight on GoLeft
    EXPECT_EQ(man->currentState(), "GoRight");
    // GoLeft is still true at this point, yet the machine rests in Idle: this call takes one step
    // and does not go on to GoLeft.
    man->SetBool("GoRight", false);
    EXPECT_EQ(man->currentState(), "Idle");
}

TEST(CutScenes, TheStoppedEventNamesTheOneThatEndedWhenItsCallbackStartsAnother) {
    CutSceneFixture f;
    MediaCatalogue::current().AddCutScene({"Next", 5.0, {}});
    f.cutscene->Play([&] {
        // The callback changes the name on the component before the event is sent, so the event
        // must carry the name of the cut-scene that ended.
        f.cutscene->cutsceneName = "Next";
        f.cutscene->Play();
    });
    // The second cut-scene lasts 5 s and cannot end within this run, so a single event is
    // expected.
    f.engine.RunFor(1.3, 0.1);
    EXPECT_EQ(f.stopped, (std::vector<std::string>{"MenuIntro"}));
}
