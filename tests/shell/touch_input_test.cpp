/*
 * Feeds scripted finger events to the 2D and the 3D input manager and compares what they raise,
 * line by line and in order. A test queues touches on engine::Input, runs a frame and reads one
 * shared log, into which EventLog writes the bus events and Touchable the calls sent straight to a
 * scene object. Touches queued before the same Frame() belong to one frame, so where a test splits
 * its frames is part of what it checks. Clearing the log between steps limits a comparison to the
 * latest step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event_bus.h"
#include "engine/scene/physics.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/hud_box.h"
#include "shell/input/input_manager.h"
#include "shell/input/input_manager_3d.h"
#include "tests/support/log_capture.h"

using namespace shell;

namespace {

using Log = std::vector<std::string>;

// Casting to int drops the fraction toward zero, so -4.07 is written as -4, and z is left out.
// Expected lines can therefore use whole numbers.
std::string Describe(const char* event, int index, engine::Vector3 where) {
    return std::string(event) + " " + std::to_string(index) + " @" +
           std::to_string(static_cast<int>(where.x)) + "," +
           std::to_string(static_cast<int>(where.y));
}

// Listens to the touch events of both managers and writes them to one log.
struct EventLog {
    Log* log;
    std::vector<engine::Subscription> subscriptions;
    // The listeners capture this and write through it, so an EventLog must stay at its address
    // while its subscriptions live: do not copy or move it. The event name is captured by value
    // because the loop variable is gone by the time an event arrives.
    explicit EventLog(Log* target) : log(target) {
        for (const char* event :
             {InputManager::kClickOnEmptyArea, InputManager::kCancelledOnScreen}) {
            subscriptions.emplace_back(
                engine::EventBus::AddListener<TouchInfo>(event, [this, event](TouchInfo info) {
                    log->push_back(Describe(event, info.touchIndex, info.touchPos));
                }));
        }
        for (const char* event :
             {InputManager3D::kClickedOnScreen3D, InputManager3D::kCancelledOnScreen3D}) {
            subscriptions.emplace_back(
                engine::EventBus::AddListener<TouchInfo3D>(event, [this, event](TouchInfo3D info) {
                    log->push_back(Describe(event, info.touchIndex, info.touchPos));
                }));
        }
        // This event carries two floats instead of a touch record, so it needs a listener of that
        // type, and its line names no finger.
        subscriptions.emplace_back(engine::EventBus::AddListener<float, float>(
            InputManager3D::kMovedOnArea3D, [this](float dx, float dy) {
                log->push_back("MovedOnArea3D " + std::to_string(static_cast<int>(dx)) + "," +
                               std::to_string(static_cast<int>(dy)));
            }));
    }
};

// A scene object that notes the calls the 3D manager sends it.
struct Touchable : engine::Component {
    Log* log = nullptr;
    Touchable() {
        for (const char* method :
             {InputManager3D::kHoldOnObject3D, InputManager3D::kClickedOnObject3D}) {
            RegisterHandler(method, [this, method](const engine::Value& value) {
                // A value that holds no TouchInfo3D is logged as "none" instead of being
                // dereferenced, so the mistake shows up as a failed comparison.
                const TouchInfo3D* info = value.AsRecord<TouchInfo3D>();
                log->push_back(name() + " " + method + " " +
                               (info ? std::to_string(info->touchIndex) : "none"));
            });
        }
        RegisterHandler(InputManager3D::kExitOnObject3D,
                        [this] { log->push_back(name() + " ExitOnObject3D"); });
    }
};

struct TouchScene : ::testing::Test {
    tavik_test::LogCapture capture;
    engine::HeadlessDriver driver;
    Log log;
    // Takes the address of log, so log has to be declared above it; it is then also destroyed
    // before log.
    EventLog events{&log};

    void Frame() { driver.Tick(); }
};

// The user interface: a button tagged "UI" in the lower-left corner, empty space
// elsewhere (the screen is the 1920 x 1080 canvas).
struct UiTouches : TouchScene {
    static constexpr engine::Vector2 kOnButton{150, 150};
    void SetUp() override {
        driver.RegisterScene("Menu", [](engine::Scene&) {
            engine::GameObject::Create("InputManager")->AddComponent<InputManager>();
            engine::GameObject* button =
                box_builders::Placed("Button", nullptr, engine::Rect{100, 100, 200, 200});
            button->AddComponent<engine::Image>();
            button->SetTag("UI");
            engine::GameObject* untagged =
                box_builders::Placed("Picture", nullptr, engine::Rect{1500, 100, 200, 200});
            untagged->AddComponent<engine::Image>();
        });
        driver.LoadScene("Menu");
    }
};

TEST_F(UiTouches, ATouchOnUiRaisesNoEmptyClickAndEndsTheFramesExamination) {
    // Empty space first, then the button, then empty space again: the first is reported,
    // the button ends the frame's begins.
    engine::Input::TouchBegin(0, {1000, 500});
    engine::Input::TouchBegin(1, kOnButton);
    engine::Input::TouchBegin(2, {1000, 900});
    Frame();
    // The whole log is compared, so the silence about finger 2 is checked too, although it landed
    // on empty space.
    EXPECT_EQ(log, (Log{"ClickOnEmptyArea 0 @1000,500"}));

    // An element without the tag counts as empty space.
    log.clear();
    // The middle of the untagged picture, which covers x 1500 to 1700 and y 100 to 300.
    engine::Input::TouchBegin(3, {1600, 200});
    Frame();
    EXPECT_EQ(log, (Log{"ClickOnEmptyArea 3 @1600,200"}));
}

TEST_F(UiTouches, EveryTouchThatEndsIsReportedWithItsFingerAndACancelledOneWithIndexZero) {
    engine::Input::TouchBegin(4, kOnButton);
    engine::Input::TouchBegin(7, {1000, 500});
    Frame();
    log.clear();

    // Both lift in one frame while another finger lands on the button.
    engine::Input::TouchEnd(4);
    engine::Input::TouchEnd(7);
    engine::Input::TouchBegin(8, kOnButton);
    // The button does not cut the ends short as it does the begins: finger 4 started on it and
    // finger 8 lands on it, yet both lifts are reported.
    Frame();
    EXPECT_EQ(log, (Log{"CancelledOnScreen 4 @150,150", "CancelledOnScreen 7 @1000,500"}));

    log.clear();
    engine::Input::TouchMove(8, {400, 400});
    Frame();
    EXPECT_TRUE(log.empty()) << "a move raises nothing";
    engine::Input::TouchCancel(8);
    Frame();
    // The index is 0 although finger 8 was cancelled, and the point is where the finger last moved
    // to, not where it began.
    EXPECT_EQ(log, (Log{"CancelledOnScreen 0 @400,400"}));
}

TEST_F(UiTouches, TheEndOfATouchIsAWorldPointThroughTheSceneCamera) {
    engine::GameObject* eye = engine::GameObject::Create("Camera3D");
    eye->transform().localPosition = {10, 20, 0};
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // With cam3D set, the end of a touch is reported in world units; the tests above leave it
    // alone and get the screen point back.
    InputManager::instance()->cam3D = camera;

    engine::Input::TouchBegin(1, {960, 1080});  // the middle of the top edge
    Frame();
    engine::Input::TouchEnd(1);
    Frame();
    // The camera sees 5 units above its centre, so the top edge is y 20 + 5 = 25 and the middle
    // column is x 10. Only the last line is compared, since the begin on empty space raises an
    // event of its own.
    EXPECT_EQ(log.back(), "CancelledOnScreen 1 @10,25");
}

// A 3D scene through an orthographic camera that sees 17.8 x 10 units around the
// origin: box A in the middle, box B half-way to the right edge (screen x 1440).
struct SceneTouches : TouchScene {
    // Filled in while the scene is built, so it is null until a test has called Build.
    InputManager3D* manager = nullptr;
    static constexpr engine::Vector2 kOnA{960, 540};
    static constexpr engine::Vector2 kOnB{1440, 540};
    static constexpr engine::Vector2 kOnNothing{960, 100};

    void Build(bool withCamera) {
        driver.RegisterScene("Game", [this, withCamera](engine::Scene&) {
            engine::Camera* camera = nullptr;
            if (withCamera) {
                engine::GameObject* eye = engine::GameObject::Create("Camera");
                eye->transform().localPosition = {0, 0, -10};
                camera = eye->AddComponent<engine::Camera>();
                camera->orthographic = true;
                camera->orthographicSize = 5;
            }
            // orthographicSize is half the visible height, which makes half the width 5 * 1920 /
            // 1080 = 8.89 units and one unit 108 pixels. B stands at x 4.44, which is 960 + 480 =
            // 1440 on the screen.
            const float halfWidth = 5.0f * 1920.0f / 1080.0f;
            for (auto [name, x] : {std::pair{"A", 0.0f}, std::pair{"B", halfWidth / 2}}) {
                engine::GameObject* box = engine::GameObject::Create(name);
                box->transform().localPosition = {x, 0, 0};
                box->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
                box->AddComponent<Touchable>()->log = &log;
            }
            engine::GameObject* input = engine::GameObject::Create("InputManager3D");
            // The manager reads the camera's mask as it is made.
            input->SetActive(false);
            // The inactive object holds back the manager's wake-up until SetActive(true), which
            // leaves time to hand over cam, here possibly null.
            manager = input->AddComponent<InputManager3D>();
            manager->cam = camera;
            input->SetActive(true);
        });
        driver.LoadScene("Game");
    }
};

TEST_F(SceneTouches, TheFirstTouchIsFollowedFromObjectToObjectInOrder) {
    Build(true);
    engine::Input::TouchBegin(3, kOnA);
    Frame();
    EXPECT_EQ(log,
              (Log{"A HoldOnObject3D 3", "A ClickedOnObject3D 3", "ClickedOnScreen3D 3 @0,0"}));

    log.clear();
    Frame();  // held still
    // The hold is repeated on a frame without movement, while the click belongs to the begin alone
    // and a finger at rest raises no MovedOnArea3D.
    EXPECT_EQ(log, (Log{"A HoldOnObject3D 3"}));

    log.clear();
    engine::Input::TouchMove(3, kOnB);  // straight from A onto B
    Frame();
    // A is left before B is entered, both within one frame. The movement is given in screen
    // pixels: 1440 - 960 = 480.
    EXPECT_EQ(log, (Log{"A ExitOnObject3D", "B HoldOnObject3D 3", "MovedOnArea3D 480,0"}));

    log.clear();
    engine::Input::TouchMove(3, kOnNothing);
    Frame();
    // The distance is counted from the previous frame, not from the begin: 960 - 1440 = -480 and
    // 100 - 540 = -440.
    EXPECT_EQ(log, (Log{"B ExitOnObject3D", "MovedOnArea3D -480,-440"}));

    log.clear();
    engine::Input::TouchMove(3, kOnA);
    Frame();
    engine::Input::TouchEnd(3);
    Frame();
    // The first two entries come from the move back onto A. The frame of the lift still sends one
    // hold, then the screen event, and the exit last.
    EXPECT_EQ(log, (Log{"A HoldOnObject3D 3", "MovedOnArea3D 0,440", "A HoldOnObject3D 3",
                        "CancelledOnScreen3D 3 @0,0", "A ExitOnObject3D"}));
    EXPECT_FALSE(manager->lastTouchedObj);
}

TEST_F(SceneTouches, OnlyTheFirstOfTwoFingersIsFollowedAndACancelReportsIndexZero) {
    Build(true);
    engine::Input::TouchBegin(0, kOnNothing);
    Frame();
    engine::Input::TouchBegin(1, kOnB);
    Frame();
    engine::Input::TouchMove(1, kOnA);
    Frame();
    // The calls to objects all have "Object3D" in their names, while the screen and area events do
    // not, so the latter may appear here. Finger 1 begins on B and crosses to A without causing a
    // single object call.
    for (const std::string& line : log)
        EXPECT_EQ(line.find("Object3D"), std::string::npos) << line;

    log.clear();
    engine::Input::TouchCancel(0);
    Frame();
    // The point is finger 0's, in world units: (100 - 540) / 108 = -4.07, written as -4.
    EXPECT_EQ(log, (Log{"CancelledOnScreen3D 0 @0,-4"}));
}

TEST_F(SceneTouches, WithoutACameraNothingIsHitAndTheEventsCarryTheScreenPoint) {
    Build(false);
    engine::Input::TouchBegin(2, kOnA);
    Frame();
    engine::Input::TouchEnd(2);
    Frame();
    // The finger is right over box A, yet without a camera there is no hold or click on it, and
    // the point stays in pixels.
    EXPECT_EQ(log, (Log{"ClickedOnScreen3D 2 @960,540", "CancelledOnScreen3D 2 @960,540"}));
}

// A box that counts the ends of 3D touches it hears.
struct CountingBox : HUDBox {
    int ends = 0;
    void OnCancelledOnScreen3D(TouchInfo3D) override { ++ends; }
};

TEST_F(TouchScene, EveryEnabledBoxHearsTheEndOfA3DTouch) {
    CountingBox* box = nullptr;
    driver.RegisterScene("Game", [&box](engine::Scene&) {
        engine::GameObject::Create("InputManager3D")->AddComponent<InputManager3D>();
        box = engine::GameObject::Create("Box")->AddComponent<CountingBox>();
    });
    driver.LoadScene("Game");
    // Begin and end get a frame each, so the manager sees a touch that was down before it was
    // lifted.
    auto tap = [this] {
        engine::Input::TouchBegin(0, {500, 500});
        Frame();
        engine::Input::TouchEnd(0);
        Frame();
    };
    tap();
    EXPECT_EQ(box->ends, 1);
    box->SetEnabled(false);
    tap();
    EXPECT_EQ(box->ends, 1) << "a disabled box has left the event";
    // Enabling the box again must bring its listener back exactly once: a double one would count 3
    // below instead of 2.
    box->SetEnabled(true);
    tap();
    EXPECT_EQ(box->ends, 2);
}

}  // namespace
