/*
 * Checks calling component handlers by their registered name, at once through SendMessage or later
 * through Invoke, and how the two clocks drive delayed work. Handlers are registered per
 * component, and a message goes to the components of one object. Delayed calls wait on the game
 * clock, so they fire only as the engine runs frames and stand still at time scale zero. Tweens
 * follow the same clock unless they are set to real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Records each call with its tag, so a test can tell which component was reached and with what
// argument.
struct Listener : Component {
    std::vector<std::string> heard;
    explicit Listener(std::string tag) {
        RegisterHandler("onBack", [this, tag] { heard.push_back(tag + ":onBack"); });
        RegisterHandler("onIndex", [this, tag](const Value& v) {
            // The -1 is what AsInt gives for a value that holds no number, which makes a call
            // without an argument visible in the record.
            heard.push_back(tag + ":" + std::to_string(v.AsInt(-1)));
        });
    }
};

}  // namespace

TEST(CallsByName, MessageReachesEveryComponentWithTheHandlerInComponentOrder) {
    Engine engine;
    GameObject* object = GameObject::Create("Screen");
    auto* first = object->AddComponent<Listener>("first");
    object->AddComponent<Component>();  // has no handler: skipped
    auto* second = object->AddComponent<Listener>("second");
    // The return value counts the handlers reached: 2 of the 3 components here.
    EXPECT_EQ(object->SendMessage("onIndex", 3, SendMessageOptions::DontRequireReceiver), 2);
    EXPECT_EQ(first->heard, (std::vector<std::string>{"first:3"}));
    EXPECT_EQ(second->heard, (std::vector<std::string>{"second:3"}));
    // A handler without an argument takes a call that carries one; one with an
    // argument reads "none" as its fallback.
    object->SendMessage("onBack", 7);
    object->SendMessage("onIndex");
    EXPECT_EQ(first->heard, (std::vector<std::string>{"first:3", "first:onBack", "first:-1"}));
}

TEST(CallsByName, OnlyTheRequiredModeLogsAMissingReceiver) {
    tavik_test::LogCapture log;
    Engine engine;
    GameObject* object = GameObject::Create("Box");
    object->AddComponent<Listener>("l");
    EXPECT_EQ(object->SendMessage("onMissing", {}, SendMessageOptions::DontRequireReceiver), 0);
    EXPECT_FALSE(log.Contains("onMissing"));
    // The mode changes only the logging; the count of receivers is 0 either way.
    EXPECT_EQ(object->SendMessage("onMissing", {}, SendMessageOptions::RequireReceiver), 0);
    EXPECT_EQ(log.Count("SendMessage onMissing has no receiver!"), 1u);
}

TEST(DelayedCalls, FireAfterTheirObjectWasSwitchedOffButNotAfterItWasDestroyed) {
    Engine engine;
    int fired = 0, firedOnDestroyed = 0;
    GameObject* off = GameObject::Create("Off");
    auto* a = off->AddComponent<Component>();
    a->RegisterHandler("SetUnActive", [&] { ++fired; });
    GameObject* gone = GameObject::Create("Gone");
    auto* b = gone->AddComponent<Component>();
    b->RegisterHandler("SetUnActive", [&] { ++firedOnDestroyed; });

    a->Invoke("SetUnActive", 0.4);
    b->Invoke("SetUnActive", 0.4);
    // Both calls are already pending when one object is switched off and the other destroyed, so
    // the test shows what each does to a waiting call.
    off->SetActive(false);
    Destroy(gone);
    // The two runs straddle the due time of 0.4 s: the first ends at 0.39 s, the second at 0.41 s.
    engine.RunFor(0.39, 0.01);
    EXPECT_EQ(fired, 0);
    engine.RunFor(0.02, 0.01);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedOnDestroyed, 0);
}

TEST(DelayedCalls, RunInDueOrderAndCancellingOneNameLeavesTheOthers) {
    Engine engine;
    std::vector<std::string> order;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    for (const char* name : {"late", "early", "cancelled"}) {
        // The name is captured by value, because the loop variable is gone by the time the handler
        // runs.
        c->RegisterHandler(name, [&order, name] { order.push_back(name); });
    }
    // The later call is made first, so the expected order can only come from the due times.
    c->Invoke("late", 0.5);
    c->Invoke("early", 0.2);
    c->Invoke("cancelled", 0.1);
    c->CancelInvoke("cancelled");
    EXPECT_TRUE(c->IsInvoking("late"));
    EXPECT_FALSE(c->IsInvoking("cancelled"));
    engine.RunFor(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST(Clocks, TimeScaleZeroStopsGameClockWorkButNotRealTimeWork) {
    Engine engine;
    int delayed = 0;
    auto* c = GameObject::Create("C")->AddComponent<Component>();
    c->RegisterHandler("Later", [&] { ++delayed; });
    c->Invoke("Later", 0.5);
    float gameTweenValue = 0, realTweenValue = 0;
    Tweens::Value(c->gameObject(), 0.f, 1.f, 1.0).OnUpdate([&](const float& v) {
        gameTweenValue = v;
    });
    Tweens::Value(c->gameObject(), 0.f, 1.f, 1.0).SetRealtime().OnUpdate([&](const float& v) {
        realTweenValue = v;
    });

    // The scale is set before the first frame, so game time stays at exactly 0 while real time
    // advances.
    Time::SetTimeScale(0);
    engine.RunFor(2.0);
    EXPECT_EQ(delayed, 0);
    EXPECT_FLOAT_EQ(gameTweenValue, 0.f);
    EXPECT_FLOAT_EQ(realTweenValue, 1.f);
    EXPECT_DOUBLE_EQ(Time::time(), 0.0);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);

    Time::SetTimeScale(1);
    engine.RunFor(0.5);
    // The call was due after 0.5 s of game time, and the 2 s spent at scale zero did not count
    // towards it.
    EXPECT_EQ(delayed, 1);
    // Half of the 1 s tween has now passed in game time, giving 0.5.
    EXPECT_NEAR(gameTweenValue, 0.5f, 1e-4);
}
