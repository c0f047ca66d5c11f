/*
 * Checks the shell's small helpers against fixed inputs and expected results. The first half calls
 * static functions directly, mostly from tables of cases, and needs no scene; the experience table
 * is the exception in that it must be filled before it is read. The second half attaches
 * components to objects in a scene built through SceneUtilities, then steps the headless driver's
 * clock and looks at the objects, the log or the physics settings. Time there passes only when the
 * driver ticks or runs, so the durations in those tests are exact to within a frame or so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/physics.h"
#include "engine/scene/world_space.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "shell/screens/canvas_manager.h"
#include "shell/state/profile_utility.h"
#include "shell/util/collision_manager.h"
#include "shell/util/hi_res_screenshots.h"
#include "shell/util/math_utility.h"
#include "shell/util/object_lifetime.h"
#include "shell/util/object_motion.h"
#include "shell/util/utility.h"
#include "shell/widgets/icon_manager.h"
#include "shell/widgets/tween_utility.h"
#include "tests/support/log_capture.h"

using namespace shell;

namespace {

// The total needed for level n is n * (1000 + 100 * n): level 1 ends at 1100, level 2 at 2400,
// level 4 at 5600 and level 5 at 7500. InitialiseXPLevels fills the static table and has to come
// before the reads below.
TEST(ExperienceTable, LevelsStepUpBy1000PlusAHundredPerLevel) {
    ProfileUtility::InitialiseXPLevels();
    EXPECT_EQ(ProfileUtility::xpByLevel[0], 0);
    EXPECT_EQ(ProfileUtility::xpByLevel[1], 1100);
    EXPECT_EQ(ProfileUtility::xpByLevel[5], 7500);
    EXPECT_EQ(ProfileUtility::xpByLevel[99], 99 * (1000 + 9900));

    tavik_test::LogCapture log;
    const struct {
        double xp;
        int level;
        // What is missing to the end of the current level. For 5000 the level ends at 5600, which
        // leaves 600.
        double toGo;
        // The width of the current level, from the end of the one before to its own end. For 5000
        // that is 5600 - 3900 = 1700. An end belongs to the level it closes: 1100 is still level 1
        // with 0 to go, and 1101 is level 2 with 2400 - 1101 = 1299 to go.
        double span;
    } cases[] = {
        {0, 1, 1100, 1100},
        {-50, 1, 1150, 1100},
        {1100, 1, 0, 1100},
        {1101, 2, 1299, 1300},
        {5000, 4, 600, 1700},
        {1079100, 99, 0, 99 * 10900 - 98 * 10800},
        {5e6, 99, 0, 99 * 10900 - 98 * 10800},  // past the table: the last level
    };
    // A fresh profile for each case, so no value is carried over from the one before. The total is
    // handed back as given, even when it is negative or beyond the last level.
    for (const auto& c : cases) {
        SProfile profile;
        ProfileUtility::GetProfileDetails(c.xp, profile);
        EXPECT_EQ(profile.curlevel, c.level) << c.xp;
        EXPECT_DOUBLE_EQ(profile.xpToNextLvl, c.toGo) << c.xp;
        EXPECT_DOUBLE_EQ(profile.totalXPToNextLvl, c.span) << c.xp;
        EXPECT_DOUBLE_EQ(profile.totalXP, c.xp);
    }
    // The log gathers the lines of all the cases; these two belong to the case of 5000.
    EXPECT_TRUE(log.Contains("Cur Level : 4"));
    EXPECT_TRUE(log.Contains("Exp to next Level : 600"));
}

// The space stays at the end of the line it closes, so "the quick " fills its 10 characters before
// the break. A word longer than the line is moved down whole unless force is set, which cuts
// "cdefghij" into "cdefg" and "hij" at width 5. A newline already in the text starts the count
// again, and a width of zero or less gives the text back unchanged.
TEST(LineWrap, BreaksAtSpacesAndCutsLongWordsOnlyWhenForced) {
    const struct {
        std::string text;
        int width;
        bool force;
        std::string expected;
    } cases[] = {
        {"short", 10, false, "short"},
        {"the quick brown fox", 10, false, "the quick \nbrown fox"},
        {"ab cdefghij", 5, false, "ab \ncdefghij"},
        {"ab cdefghij", 5, true, "ab \ncdefg\nhij"},
        {"one\ntwo three", 7, false, "one\ntwo \nthree"},
        {"any text at all", 0, true, "any text at all"},
        {"any text at all", -4, false, "any text at all"},
        // Characters, not bytes: eight Myanmar characters are shorter than a line of 9.
        {"ကခဂဃငစ ဆ", 9, false, "ကခဂဃငစ ဆ"},
        {"ကခဂဃငစ ဆ", 8, false, "ကခဂဃငစ \nဆ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::lineWrap(c.text, c.width, c.force), c.expected)
            << c.text << " / " << c.width;
}

// The arguments may come in either order, as 12 and 18 first swap places: 12 % 18 is 12, then 18 %
// 12 is 6, then 12 % 6 is 0. A zero on one side gives the other number, and two zeros give 0. The
// result is not made positive, which is why the last case expects -1.
TEST(Gcd, EuclidsRemainderWithoutOverflow) {
    const struct {
        int a, b, gcd;
    } cases[] = {
        {12, 18, 6}, {18, 12, 6},  {7, 0, 7},           {0, 9, 9}, {0, 0, 0},
        {17, 5, 1},  {-12, 18, 6}, {INT32_MIN, -1, -1},  // the remainder of the smallest int by -1
                                                         // must not trap
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::GCD(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

// A channel is its byte divided by 256, not 255, so a full byte becomes 255 / 256 and not quite 1.
// Going back multiplies by 256, and 0.5 becomes 128, or 0x80.
TEST(Colours, IntegersAndColoursConvertBothWays) {
    const struct {
        int value;
        engine::Color color;
    } cases[] = {
        {0, {0, 0, 0, 0.3f}},
        {255, {0, 0, 255 / 256.0f, 1}},
        {0x102030, {16 / 256.0f, 32 / 256.0f, 48 / 256.0f, 1}},
        {0xFFFFFF, {255 / 256.0f, 255 / 256.0f, 255 / 256.0f, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::IntToColor(c.value), c.color) << c.value;
        // Zero is the special value: it gives black at alpha 0.3 where the other cases are opaque.
        // Its way back is not part of this check.
        if (c.value != 0) {
            EXPECT_EQ(Utility::ColorToInt(c.color), c.value) << "round trip of " << c.value;
        }
    }
    const struct {
        engine::Color color;
        int value;
    } clamped[] = {
        {{1, 1, 1, 1}, 0xFFFFFF},      // 256 is clamped to 255
        {{-0.5f, 2, 0.5f}, 0x00FF80},  // out of range channels stay in their byte
        {{0.999f, 0, 0}, 0xFF0000},
    };
    // Clamping has to be done per channel before the bytes are joined. Otherwise the 512 that
    // comes from a green of 2 would spill into red.
    for (const auto& c : clamped)
        EXPECT_EQ(Utility::ColorToInt(c.color), c.value);
}

// The screen is 10.8 by 19.2 world units with y running downwards from zero: 0.5 * 10.8 = 5.4 and
// 0.25 * -19.2 = -4.8. The depth passes through as it is.
TEST(ScreenPoints, FractionsOfTheScreenMapToWorldPointsAndBack) {
    const engine::Vector3 world = Utility::ScreenToWorldPoint({0.5f, 0.25f, 3});
    EXPECT_FLOAT_EQ(world.x, 5.4f);
    EXPECT_FLOAT_EQ(world.y, -4.8f);
    EXPECT_FLOAT_EQ(world.z, 3);
    const engine::Vector3 back = Utility::WorldToScreenPoint(world);
    EXPECT_FLOAT_EQ(back.x, 0.5f);
    EXPECT_FLOAT_EQ(back.y, 0.25f);
}

TEST(Shuffle, TakesEachElementAtTheSourcesIndexAndEmptiesTheInput) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    std::vector<int> asked;
    // Always the last one left, except one faulty answer that must stay inside.
    auto source = [&asked](int n) {
        // Records the count passed in, which is the number of elements still left and so the
        // exclusive upper bound of the index.
        asked.push_back(n);
        return n == 2 ? 7 : n - 1;
    };
    std::vector<std::string> shuffled = Utility::ShuffleList(list, source);
    // The answers 3 and 2 take "d" and "c". With "a" and "b" left, the faulty 7 takes the first of
    // them, and "b" comes last. The source is asked even when one element remains.
    EXPECT_EQ(shuffled, (std::vector<std::string>{"d", "c", "a", "b"}));
    EXPECT_EQ(asked, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(list.empty());

    // With the built-in random source the order can't be foretold, so the result is sorted and
    // compared as a set: nothing lost, nothing doubled.
    std::vector<int> numbers{1, 2, 3, 4, 5, 6};
    std::vector<int> any = Utility::ShuffleList(numbers);
    std::sort(any.begin(), any.end());
    EXPECT_EQ(any, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

// The 3D form needs an up vector to tell the sides apart, while the 2D form answers with plain
// numbers: 1 for right, 0 for left, 2 for straight on. The length of the target direction plays no
// part, as {0, 0, 5} and {0, 3} both count as straight.
TEST(Sides, LeftRightOrStraightFromDirectionsAndIn2D) {
    const engine::Vector3 fwd{0, 0, 1}, up{0, 1, 0};
    EXPECT_EQ(MathUtility::CheckLeftOrRight(fwd, {1, 0, 1}, up), MathUtility::kRight);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(fwd, {-1, 0, 1}, up), MathUtility::kLeft);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(fwd, {0, 0, 5}, up), MathUtility::kStraight);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(engine::Vector2{0, 1}, engine::Vector2{1, 0}), 1.0f);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(engine::Vector2{0, 1}, engine::Vector2{-1, 0}), 0.0f);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(engine::Vector2{0, 1}, engine::Vector2{0, 3}), 2.0f);
}

// ---- scene components ----

struct SceneUtilities : ::testing::Test {
    // Declared before the driver, so it is destroyed after it and still captures what the driver
    // logs while shutting down.
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;

    // Loads a scene made by the given function and runs one frame, so the components have had
    // their first update when this returns. Tests that measure time have to count that frame. The
    // function runs inside LoadScene, which is why the tests can let it capture their local
    // variables by reference.
    void Build(std::function<void()> build) {
        driver.RegisterScene("Game", [build](engine::Scene&) { build(); });
        driver.LoadScene("Game");
        driver.Tick();
    }
};

TEST_F(SceneUtilities, ATurnedObjectSeesTargetsOnItsOwnLeftAndRight) {
    engine::GameObject* walker = nullptr;
    engine::GameObject* other = nullptr;
    Build([&] {
        walker = engine::GameObject::Create("Walker");
        walker->transform().localPosition = {5, 0, 0};
        walker->transform().localRotation = engine::Quaternion::Euler(0, 90, 0);  // faces +x
        other = engine::GameObject::Create("Other");
    });
    // The target is a point in the world, seen from the walker's place at x = 5 along its turned
    // forward. Facing +x, its right hand points to -z.
    EXPECT_EQ(MathUtility::CheckLeftOrRight(walker, engine::Vector3{10, 0, 0}),
              MathUtility::kStraight);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(walker, engine::Vector3{5, 0, -3}),
              MathUtility::kRight);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(walker, engine::Vector3{5, 0, 3}), MathUtility::kLeft);

    // This overload compares the forwards of two objects and also hands back a vector. At a right
    // angle it returns 0 with the difference: (1, 0, 0) - (0, 0, -1) = (1, 0, 1).
    engine::Vector3 result;
    other->transform().localRotation = engine::Quaternion::Euler(0, 180, 0);  // faces -z
    EXPECT_EQ(MathUtility::CheckLeftOrRight(walker, other, result), 0);
    EXPECT_NEAR(result.x, 1, 1e-5);  // the difference of the forwards
    EXPECT_NEAR(result.z, 1, 1e-5);
    other->transform().localRotation = engine::Quaternion::Euler(0, 45, 0);
    EXPECT_EQ(MathUtility::CheckLeftOrRight(walker, other, result), 1);
    // At 45 degrees the other's forward is about (0.707, 0, 0.707), so the x of the sum is about
    // 1.707.
    EXPECT_NEAR(result.x, 1 + std::sqrt(0.5f), 1e-5);  // the sum
}

TEST_F(SceneUtilities, ClanLogosAreFoundByNameWithCaseIgnoredAndCheckedIndexes) {
    IconManager* icons = nullptr;
    Build([&] { icons = engine::GameObject::Create("Icons")->AddComponent<IconManager>(); });
    ASSERT_EQ(IconManager::instance(), icons);
    // 31 entries, because the highest index asked for below is 30.
    for (int i = 0; i < 31; ++i)
        icons->ClanLogos.push_back("logo" + std::to_string(i));
    // The name stands for a fixed index, whatever its case: b is 1 and z is 25, and pack01_05 is
    // 30. An unknown name falls back to index 9.
    EXPECT_EQ(icons->GetClanLogoFromString("ICON_CLAN_B"), "logo1");
    EXPECT_EQ(icons->GetClanLogoFromString("icon_clan_pack01_05"), "logo30");
    EXPECT_EQ(icons->GetClanLogoFromString("no such logo"), "logo9");

    // With five logos left, the index 25 of "icon_clan_z" is past the end. The answer is then an
    // empty string and a line in the log, not a read outside the list.
    icons->ClanLogos.resize(5);
    EXPECT_EQ(icons->GetClanLogoFromString("icon_clan_z"), "");
    EXPECT_TRUE(log.Contains("No clan logo 25"));
}

TEST_F(SceneUtilities, OneCanvasOfTheSceneIsOnAtATime) {
    CanvasManager3D* canvases = nullptr;
    std::vector<engine::GameObject*> objects;
    Build([&] {
        canvases = engine::GameObject::Create("Canvases")->AddComponent<CanvasManager3D>();
        for (const char* name : {"Hud", "Map"}) {
            objects.push_back(engine::GameObject::Create(name));
            canvases->objCanvases.emplace_back(objects.back());
        }
    });
    canvases->EnableCanvas(1);  // nothing current yet
    EXPECT_TRUE(objects[1]->activeSelf());
    canvases->EnableCanvas(0);
    EXPECT_FALSE(objects[1]->activeSelf());
    EXPECT_TRUE(objects[0]->activeSelf());
    // An index out of range still switches the current canvas off. None is current afterwards, so
    // curCanvas must be empty and not point at the old one.
    canvases->EnableCanvas(5);
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_FALSE(canvases->curCanvas);
    EXPECT_TRUE(log.Contains("No canvas 5"));
    // Nothing to compare here: the call has to get through without a current canvas to switch off.
    canvases->DisableCanvas();  // with none current
}

// The box has to leave the wrapper before the wrapper goes, since destroying an object takes its
// children with it. The local position is the same under the new parent.
TEST_F(SceneUtilities, AnObjectMovesUnderItsMainParentAndItsOldParentIsDestroyed) {
    engine::GameObject* box = nullptr;
    engine::GameObject* home = nullptr;
    Build([&] {
        home = engine::GameObject::Create("Home");
        engine::GameObject* wrapper = engine::GameObject::Create("Wrapper");
        box = engine::GameObject::Create("Box", wrapper);
        box->transform().localPosition = {1, 2, 3};
        box->AddComponent<ParentChanger>()->mainParent = home;
        // The counterpart without a main parent: neither the child nor its parent is touched.
        engine::GameObject* stay = engine::GameObject::Create("Stay");
        engine::GameObject::Create("Orphan", stay)
            ->AddComponent<ParentChanger>();  // no main parent
    });
    driver.Tick();
    EXPECT_EQ(box->parent(), home);
    EXPECT_EQ(box->transform().localPosition, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(driver.scene().Find("Wrapper"), nullptr) << "the old parent is destroyed";
    EXPECT_NE(driver.scene().Find("Stay/Orphan"), nullptr) << "without a main parent nothing moves";
}

// The component sets the rule for the pair 14 and 15 in the engine's global physics table. The
// pair 14 and 13 shows that layer 14 is not cut off from everything.
TEST_F(SceneUtilities, TheCollisionManagerKeepsItsLayersApart) {
    Build([] { engine::GameObject::Create("Rules")->AddComponent<CollisionManager>(); });
    driver.Tick();
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(14, 15));
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(14, 13));
}

TEST_F(SceneUtilities, AnAutoDestructObjectGoesAfterItsTime) {
    Build([] {
        engine::GameObject::Create("Smoke")->AddComponent<AutoDestruct>()->DestructTime = 1.5f;
    });
    driver.Tick();
    // 1.3 s and the two frames before it stay short of 1.5 s; the next 0.3 s go past it.
    driver.RunFor(1.3);
    EXPECT_NE(driver.scene().Find("Smoke"), nullptr);
    driver.RunFor(0.3);
    EXPECT_EQ(driver.scene().Find("Smoke"), nullptr);
}

TEST_F(SceneUtilities, ABillboardFacesTheWayTheCameraLooks) {
    engine::GameObject* sign = nullptr;
    engine::GameObject* camera = nullptr;
    Build([&] {
        camera = engine::GameObject::Create("Camera");
        // The sign is handed no camera, so the tag is what marks this object as the one to follow.
        camera->SetTag("3DCamera");
        camera->transform().localRotation = engine::Quaternion::Euler(20, 30, 0);
        sign = engine::GameObject::Create("Sign");
        // Off the camera's line of sight on purpose: a sign turned towards the camera's position
        // would have another forward than one that copies the camera's direction.
        sign->transform().localPosition = {4, 1, 7};
        sign->AddComponent<CameraFacingBillboard>();
    });
    driver.Tick();
    const engine::Vector3 facing = engine::Forward(*sign), looking = engine::Forward(*camera);
    EXPECT_NEAR(facing.x, looking.x, 1e-4);
    EXPECT_NEAR(facing.y, looking.y, 1e-4);
    EXPECT_NEAR(facing.z, looking.z, 1e-4);
}

TEST_F(SceneUtilities, ARotatorTurnsAtItsSpeed) {
    engine::GameObject* wheel = nullptr;
    Build([&] {
        wheel = engine::GameObject::Create("Wheel");
        auto* rotator = wheel->AddComponent<MyRotator>();
        rotator->rotSpeed = 90;
        rotator->bRotateY = true;
    });
    driver.Tick();
    // Build and the Tick above have already turned the wheel for two frames, so they are taken
    // off. At 90 degrees per second the full second is a quarter turn about y, which brings the
    // forward from +z to +x.
    driver.RunFor(1.0 - 2 * engine::HeadlessDriver::kFrame);  // a second of turning in all
    const engine::Vector3 wheelForward = engine::Forward(*wheel);
    EXPECT_NEAR(wheelForward.x, 1, 1e-3);
    EXPECT_NEAR(wheelForward.z, 0, 1e-3);
}

TEST_F(SceneUtilities, WithNothingToPaintTheScreenTheScreenshotKeySaysNoPictureWasTaken) {
    Build([] { engine::GameObject::Create("Shots")->AddComponent<HiResScreenShots>(); });
    // The key is pressed before the frame that is to read it.
    engine::Input::PressKey(engine::KeyCode::K);
    driver.Tick();
    EXPECT_TRUE(log.Contains("No screenshot of 4096 x 2232 was taken"));
}

// Notes the value steps it receives.
struct Steps : engine::Component {
    std::vector<float> values;
    // Listens under the message name that ValueTo sends its steps with, and keeps them in order of
    // arrival.
    Steps() {
        RegisterHandler("onValueUpdate",
                        [this](const engine::Value& v) { values.push_back(v.AsFloat()); });
    }
};

// The two value tweens overlap while objTarget, which is shared, already holds the second object.
// Each must therefore remember its own receiver: a step of the second tween, 50 or more, would
// break the first one's limit of 10.
TEST_F(SceneUtilities, EachValueTweenDeliversToItsOwnObjectAndShortcutsMoveFadeAndScale) {
    Steps* first = nullptr;
    Steps* second = nullptr;
    engine::GameObject* panel = nullptr;
    Build([&] {
        first = engine::GameObject::Create("First")->AddComponent<Steps>();
        second = engine::GameObject::Create("Second")->AddComponent<Steps>();
        panel = engine::GameObject::Create("Panel");
        panel->AddComponent<engine::CanvasGroup>();
    });
    TweenUtility::ValueTo(first->gameObject(), 0, 10, engine::Ease::Linear, 0.5f, 0);
    TweenUtility::ValueTo(second->gameObject(), 100, 50, engine::Ease::Linear, 0.5f, 0);
    EXPECT_EQ(TweenUtility::objTarget.get().get(), second->gameObject());
    TweenUtility::MoveObjectTo(panel, {0.5f, 0.5f, 0}, engine::Ease::Linear, 0.5f, 0.2f, true);
    TweenUtility::FadeObjectTo(panel, 0.25f, engine::Ease::Linear, 0.5f, 0);
    TweenUtility::ScaleObjectTo(panel, {2, 2, 2}, engine::Ease::Linear, 0.5f, 0);
    // Longer than the longest tween, whose times add up to 0.7 s, so the end values can be
    // compared.
    driver.RunFor(1.0);

    // Without these the loops below would pass on an empty list, and back() on one is undefined.
    ASSERT_FALSE(first->values.empty());
    ASSERT_FALSE(second->values.empty());
    for (float v : first->values)
        EXPECT_LE(v, 10.0f);
    for (float v : second->values)
        EXPECT_GE(v, 50.0f);
    EXPECT_FLOAT_EQ(first->values.back(), 10);
    EXPECT_FLOAT_EQ(second->values.back(), 50);
    // The target was given in fractions of the screen: 0.5 * 10.8 = 5.4 and 0.5 * -19.2 = -9.6.
    EXPECT_EQ(panel->WorldPosition(), (engine::Vector3{5.4f, -9.6f, 0}));
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha, 0.25f);
    EXPECT_EQ(panel->transform().localScale, (engine::Vector3{2, 2, 2}));
}

}  // namespace
