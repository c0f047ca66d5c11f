#include "engine/core/event_bus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

class EventBusTest : public ::testing::Test {
  protected:
    void SetUp() override { EventBus::Clear(); }
    void TearDown() override { EventBus::Clear(); }
};

TEST_F(EventBusTest, DeliversNoneOneAndTwoTypedArgumentsToMatchingListeners) {
    tavik_test::LogCapture log;
    std::vector<std::string> heard;
    EventBus::AddListener("OnLanguageChanged",
                          std::function<void()>([&] { heard.push_back("changed"); }));
    EventBus::AddListener<float>("OnMusicVolumeChanged",
                                 [&](float v) { heard.push_back(std::to_string(int(v * 10))); });
    EventBus::AddListener<std::string, int>(
        "AnswerSelected", [&](std::string s, int i) { heard.push_back(s + std::to_string(i)); });
    EventBus::Broadcast("OnLanguageChanged");
    EventBus::Broadcast<float>("OnMusicVolumeChanged", 0.5f);
    EventBus::Broadcast<std::string, int>("AnswerSelected", "box", 2);
    // The int is not converted to the float that the listener takes: argument types have to match
    // as given.
    EventBus::Broadcast<int>("OnMusicVolumeChanged", 3);  // wrong types: not delivered, logged
    EventBus::Broadcast("NobodyListens");
    EXPECT_EQ(heard, (std::vector<std::string>{"changed", "5", "box2"}));
    EXPECT_TRUE(log.Contains("event OnMusicVolumeChanged broadcast with other argument types"));
}

TEST_F(EventBusTest, JoiningAndLeavingDuringDeliveryIsSafe) {
    std::vector<std::string> heard;
    // Both ids are captured by reference, because the first callback is written before the second
    // listener has its id. Zero means no id yet, which lets the callback add the late listener
    // only once.
    EventBus::ListenerId second = 0;
    EventBus::ListenerId late = 0;
    EventBus::AddListener(
        "E", std::function<void()>([&] {
            heard.push_back("first");
            EventBus::RemoveListener(second);  // leaves before its turn: not called
            if (!late)
                late = EventBus::AddListener(
                    "E", std::function<void()>([&] { heard.push_back("late"); }));
        }));
    second = EventBus::AddListener("E", std::function<void()>([&] { heard.push_back("second"); }));
    EventBus::AddListener("E", std::function<void()>([&] {
                              heard.push_back("third");
                              EventBus::Broadcast("Other");  // a delivery inside a delivery
                          }));
    EventBus::Broadcast("E");
    // The late listener joined during this broadcast and is first heard in the next one.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    heard.clear();
    EventBus::Broadcast("E");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "late"}));
}

TEST_F(EventBusTest, AListenerWithADestroyedOwnerIsDroppedAndASubscriptionLeavesWhenReset) {
    Engine engine;
    int ownedCalls = 0, subscribedCalls = 0;
    // A plain component serves as owner; the listener's life is tied to it, not to an id.
    auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
    EventBus::AddListener("E", std::function<void()>([&] { ++ownedCalls; }), owner);
    Subscription sub(EventBus::AddListener("E", std::function<void()>([&] { ++subscribedCalls; })));
    EventBus::Broadcast("E");
    Destroy(owner->gameObject());
    // From here one listener has lost its owner and the other its subscription, so the second
    // broadcast reaches neither and both counts stay at 1.
    sub.Reset();
    EventBus::Broadcast("E");
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_EQ(subscribedCalls, 1);
    // The entry of the destroyed owner is removed from the bus, not just passed over.
    EXPECT_EQ(EventBus::ListenerCount("E"), 0u);
}
