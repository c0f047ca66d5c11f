/*
 * Drives routines through engine frames and checks when they resume and what ends them.
 * StartCoroutine runs a routine at once up to its first wait; after that Tick advances one frame
 * and RunFor a stretch of time, and the tests read progress from recorded steps, counters or
 * flags. A routine ends by finishing, by throwing, or when its object is switched off, destroyed
 * or unloaded, and engine.routines().Count() tells how many remain. Each test builds its Engine
 * before it creates objects.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

struct Timeline : Component {
    // Grows by one entry at each point a routine reaches, so back() tells where it is waiting now.
    std::vector<std::string> steps;

    Routine Child() {
        steps.push_back("child begins");
        co_await Wait(0.5);
        steps.push_back("child ends");
    }
    Routine Main() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await Wait(1.0);
        steps.push_back("after 1 s");
        // Awaiting another routine holds this one until the child has ended, its own waits
        // included.
        co_await Child();
        steps.push_back("after child");
        co_await WaitRealtime(0.25);
        steps.push_back("after 0.25 s real");
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            steps.push_back("tick");
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }
};

}  // namespace

TEST(Routines, ReadTopToBottomLikeTheirTimeline) {
    Engine engine;
    auto* t = GameObject::Create("T")->AddComponent<Timeline>();
    t->StartCoroutine(t->Main());
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    engine.Tick(0.1);
    EXPECT_EQ(t->steps.back(), "next frame");
    // The 1 s wait began in the tick before, so 0.95 s leaves it just short; the next 0.1 s brings
    // the total to 1.05 s and carries the routine into the child.
    engine.RunFor(0.95, 0.05);
    EXPECT_EQ(t->steps.back(), "next frame");
    engine.RunFor(0.1, 0.05);
    EXPECT_EQ(t->steps.back(), "child begins");
    engine.RunFor(0.5, 0.05);
    EXPECT_EQ(t->steps.back(), "after child");
    Time::SetTimeScale(0);  // real-time waits go on at time scale 0
    engine.RunFor(0.3, 0.05);
    EXPECT_EQ(t->steps.back(), "after 0.25 s real");
    // A routine that has run to its end is dropped from the engine's list.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routines, StopWhenTheirObjectIsSwitchedOffOrDestroyedAndNotWhenOnlyTheComponentIsDisabled) {
    Engine engine;
    auto* off = GameObject::Create("Off")->AddComponent<Timeline>();
    auto* disabled = GameObject::Create("Disabled")->AddComponent<Timeline>();
    auto* destroyed = GameObject::Create("Destroyed")->AddComponent<Timeline>();
    for (Timeline* t : {off, disabled, destroyed})
        t->StartCoroutine(t->Forever());
    // Forever records nothing before its first wait, so after this tick each of the three has
    // exactly one step.
    engine.Tick(0.016);
    off->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    Destroy(destroyed->gameObject());
    // Read before more frames run, because the component goes away with its object at the end of
    // the frame and must not be touched after that.
    size_t destroyedTicks = destroyed->steps.size();
    engine.RunFor(0.1);
    EXPECT_EQ(off->steps.size(), 1u);
    EXPECT_GT(disabled->steps.size(), 2u);
    EXPECT_EQ(destroyedTicks, 1u);
    // Switching the object on again does not bring the routine back.
    off->gameObject()->SetActive(true);
    engine.RunFor(0.1);
    EXPECT_EQ(off->steps.size(), 1u);
    // The one routine left belongs to the disabled component; those of the switched-off and the
    // destroyed object are gone.
    EXPECT_EQ(engine.routines().Count(), 1u);
}

TEST(Routines, CannotStartOnAnInactiveObjectAndAThrowIsLogged) {
    tavik_test::LogCapture log;
    Engine engine;
    auto* t = GameObject::Create("T")->AddComponent<Timeline>();
    t->StartCoroutine(t->Throws());
    engine.Tick(0.016);
    // The exception does not leave Tick; its text ends up in the log line.
    EXPECT_TRUE(log.Contains("routine failed: routine broke"));
    t->gameObject()->SetActive(false);
    // A refused start returns 0 instead of a routine id.
    EXPECT_EQ(t->StartCoroutine(t->Forever()), 0u);
    EXPECT_TRUE(
        log.Contains("Coroutine couldn't be started because the game object 'T' is inactive!"));
}

// What a waiting routine's condition holds is released exactly once when the routine
// stops while it waits (its object destroyed): the holder keeps the only reference left.
TEST(Routines, ARoutineStoppedWhileWaitingReleasesItsConditionOnce) {
    Engine engine;
    auto held = std::make_shared<bool>(false);
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    // The pointer comes in as a parameter, not a capture: parameters are copied into the
    // coroutine's own frame, while captures live in the lambda object, which is gone after this
    // statement although the routine is still waiting.
    c->StartCoroutine([](std::shared_ptr<bool> flag) -> Routine {
        const auto set = [flag] { return *flag; };
        co_await WaitUntil(set);
    }(held));
    engine.RunFor(0.1);
    // Only a lower bound, since the parameter, the condition and the wait may each hold a copy.
    EXPECT_GE(held.use_count(), 2);
    Destroy(c->gameObject());
    // Destroy takes effect at the end of a frame, so the references are counted after one.
    engine.Tick(0.016);
    EXPECT_EQ(held.use_count(), 1);
}

// A scene load stops the routines of the objects it unloads; those of an object kept
// across the load go on (a loading box waits for the load it started).
TEST(Routines, ALoadStopsTheRoutinesOfUnloadedObjectsOnly) {
    Engine engine;
    int keptSteps = 0;
    int droppedSteps = 0;
    auto counting = [](int* steps) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*steps;
        }
    };
    engine.RegisterScene("One", [&](Scene&) {
        GameObject* kept = GameObject::Create("Kept");
        DontDestroyOnLoad(kept);
        kept->AddComponent<Component>()->StartCoroutine(counting(&keptSteps));
        GameObject::Create("Dropped")->AddComponent<Component>()->StartCoroutine(
            counting(&droppedSteps));
    });
    engine.RegisterScene("Two", [](Scene&) {});
    engine.LoadScene("One");
    engine.RunFor(0.1);
    ASSERT_GT(keptSteps, 0);
    ASSERT_GT(droppedSteps, 0);
    engine.LoadScene("Two");
    // Both counts are taken after the load, so only frames run in the new scene can change them.
    const int kept = keptSteps;
    const int dropped = droppedSteps;
    engine.RunFor(0.1);
    EXPECT_GT(keptSteps, kept);
    EXPECT_EQ(droppedSteps, dropped);
}

TEST(Routines, WaitUntilChecksItsConditionEachFrame) {
    Engine engine;
    bool ready = false;
    bool resumed = false;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    c->StartCoroutine([](bool* r, bool* out) -> Routine {
        const auto isReady = [r] { return *r; };
        co_await WaitUntil(isReady);
        *out = true;
    }(&ready, &resumed));
    engine.RunFor(0.5);
    EXPECT_FALSE(resumed);
    ready = true;
    // Setting the flag resumes nothing by itself; the condition is looked at again in the next
    // frame.
    engine.Tick(0.016);
    EXPECT_TRUE(resumed);
}

TEST(Routines, ARoutineThatSwitchesItsOwnObjectOffFinishesItsStepSafely) {
    Engine engine;
    int after = 0;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    c->StartCoroutine([](Component* self, int* count) -> Routine {
        co_await NextFrame();
        self->gameObject()->SetActive(false);
        ++*count;  // still runs: the routine stops at its next wait
        co_await NextFrame();
        ++*count;
    }(c, &after));
    engine.RunFor(0.1);
    // The first increment ran in the step that switched the object off; the second lies behind a
    // wait that never resumes.
    EXPECT_EQ(after, 1);
}

#include "engine/core/task.h"

TEST(Routines, WaitForResumesOnceTheTaskHasFinished) {
    Engine engine;
    TaskSource<int> source;
    int seen = 0;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    c->StartCoroutine([](Task<int> task, int* out) -> Routine {
        // Result() is read only after this wait, when the task is known to have finished.
        co_await WaitFor(task);
        *out = task.Result();
    }(source.GetTask(), &seen));
    engine.RunFor(0.1);
    EXPECT_EQ(seen, 0);
    source.SetResult(42);
    engine.Tick(0.016);
    EXPECT_EQ(seen, 42);
}
