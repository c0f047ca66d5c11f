/*
 * Feeds key and touch events to Input between frames and checks what readers see after each
 * Engine::Tick. Events wait until the next tick, which turns them into the state of that one
 * frame. A quick press or touch therefore stays visible even if it began and ended between two
 * frames.
 */
#include "engine/ui/input.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {
// Reads the back key in its every-frame callback, as each screen does.
struct BackReader : Component {
    int seen = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape))
            ++seen;
    }
};
}  // namespace

TEST(Input, AKeyThatWentDownReadsSoForEveryReaderOfThatFrameOnly) {
    Engine engine;
    auto* first = GameObject::Create("First")->AddComponent<BackReader>();
    auto* second = GameObject::Create("Second")->AddComponent<BackReader>();
    engine.Tick(1.0 / 60);
    Input::PressBack();  // down and up before the same frame
    engine.Tick(1.0 / 60);
    EXPECT_EQ(first->seen, 1);
    EXPECT_EQ(second->seen, 1);
    // The release was taken in by the same frame, so the key no longer counts as held although it
    // also read as gone down.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    engine.Tick(1.0 / 60);
    EXPECT_EQ(first->seen, 1);

    Input::KeyDown(KeyCode::Return);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    engine.Tick(1.0 / 60);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    Input::KeyUp(KeyCode::Return);
    engine.Tick(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
}

TEST(Input, ATouchChangesPhaseOnceAFrameWithItsMovement) {
    Engine engine;
    Input::TouchBegin(7, {10, 20});
    Input::TouchMove(7, {15, 20});
    Input::TouchMove(7, {30, 25});
    // The four events came before one tick but are spread over three frames: Began, Moved, Ended.
    // The two moves merge into one, with a delta measured from the start: 30 - 10 = 20 and 25 - 20
    // = 5.
    Input::TouchEnd(7);
    engine.Tick(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 25}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 5}));
    engine.Tick(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Tick(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
}

TEST(Input, TwoFingersAreListedInTheOrderTheyWentDown) {
    Engine engine;
    Input::TouchBegin(2, {1, 1});
    Input::TouchBegin(5, {2, 2});
    engine.Tick(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    Input::TouchCancel(2);
    engine.Tick(1.0 / 60);
    // A cancelled touch keeps its place for the frame that reports it, so finger 5 is still at
    // index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}
