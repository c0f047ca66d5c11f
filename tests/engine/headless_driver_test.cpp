/*
 * Builds a scene whose one component logs a line from a delayed call of 0.5 s, then steps the
 * engine's clock through HeadlessDriver and looks in the log before and after that moment.
 */
#include "engine/ui/headless_driver.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(HeadlessDriver, BuildsASceneAdvancesTimeAndReadsTheLog) {
    struct Greeter : Component {
        void Start() override { Invoke("Greet", 0.5); }
        Greeter() {
            RegisterHandler("Greet", [] { Log::Info("hello after half a second"); });
        }
    };
    HeadlessDriver driver;
    driver.RegisterScene("Menu",
                         [](Scene&) { GameObject::Create("Greeter")->AddComponent<Greeter>(); });
    driver.LoadScene("Menu");
    driver.RunFor(0.4);
    EXPECT_FALSE(driver.LogContains("hello after half a second"));
    EXPECT_TRUE(
        driver.RunUntil([&] { return driver.LogContains("hello after half a second"); }, 1.0));
    EXPECT_NEAR(Time::time(), 0.5 + HeadlessDriver::kFrame, 0.02);
    // A condition that stays false ends as a failure once its 0.1 s are used up.
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 0.1));
}
