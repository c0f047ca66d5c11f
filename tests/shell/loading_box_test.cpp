// The loading box over a scene load: its tip and progress, its timings (the load starts
// 2 s after the box shows, the fader clears once the load is past 80 %, the box hides
// 1 s after the load), and the popup flag it holds while it shows and lets go of after.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/loading_box.h"
#include "shell/util/object_lifetime.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

struct LoadingBoxScene : box_test::BoxScene {
    LoadingBox* loading = nullptr;
    bool nextLoaded = false;

    void SetUp() override {
        driver.RegisterScene("Next", [this](engine::Scene&) {
            nextLoaded = true;
            engine::GameObject::Create("NextCanvas", nullptr);
        });
        Load([this] {
            box_builders::BuildFadeManager(canvas);
            // The box lives on a root kept across scene loads, as a loading box must.
            engine::GameObject* root = box_builders::FillParent("Persistent", nullptr);
            root->AddComponent<ManagedResources>();
            engine::GameObject* object = box_builders::FillParent("LoadingBox", root);
            object->AddComponent<engine::CanvasGroup>();
            engine::GameObject* window = box_builders::FillParent("Window", object);
            loading = object->AddComponent<LoadingBox>();
            loading->txtTip = box_builders::Text("Tip", window, {0, 500, 1920, 100}, "");
            loading->txtProgress = box_builders::Text("Progress", window, {0, 300, 1920, 100}, "");
            loading->sceneName = "Next";
        });
        driver.RunFor(1.0);  // the boxes' hides at start are over
        ASSERT_FALSE(GlobalVariables::bShowingPopupBox);
    }
};

TEST_F(LoadingBoxScene, ShowsATipAndProgressLoadsAfterTwoSecondsAndHidesOneSecondAfter) {
    const size_t faderHides = log.Count("Hiding Fademanager");  // its own clearing at start
    loading->StartLoadLevelAsync();
    EXPECT_TRUE(loading->bActive);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    const std::string tip = loading->txtTip->Text();
    EXPECT_EQ(tip.rfind("ID_Tips0", 0), 0u) << tip;
    EXPECT_GE(tip.back(), '1');
    EXPECT_LE(tip.back(), '6');
    EXPECT_EQ(loading->txtProgress->Text(), "0%");

    driver.RunFor(LoadingBox::kStartDelaySeconds - 0.1);
    EXPECT_FALSE(nextLoaded);
    EXPECT_EQ(log.Count("Hiding Fademanager"), faderHides);

    driver.RunFor(0.2);  // the load starts and runs over a few frames
    driver.RunFor(0.1);
    EXPECT_TRUE(nextLoaded);
    EXPECT_EQ(log.Count("Hiding Fademanager"), faderHides + 1);  // once, past 80 %
    EXPECT_EQ(loading->txtProgress->Text(), "90%");
    EXPECT_TRUE(log.Contains("Loading complete"));
    EXPECT_TRUE(loading->bActive);

    driver.RunFor(LoadingBox::kHideDelaySeconds);
    EXPECT_FALSE(loading->bActive);
    driver.RunFor(HUDBox::kHideSeconds + HUDBox::kPutAwaySeconds + 0.1);
    // Put away, it lets go of the popup flag; its children stay as they are.
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    EXPECT_TRUE(loading->gameObject()->Child(0)->activeSelf());
    EXPECT_NEAR(loading->canvasGroup->alpha, 0.0f, 1e-4);
}

TEST_F(LoadingBoxScene, ShownAgainRightAfterALoadItIsNotHiddenByThatLoad) {
    loading->StartLoadLevelAsync();
    driver.RunFor(LoadingBox::kStartDelaySeconds + 0.5);  // loaded; its hide is 1 s away
    ASSERT_TRUE(nextLoaded);
    loading->StartLoadLevelAsync();
    driver.RunFor(LoadingBox::kHideDelaySeconds + 0.5);
    EXPECT_TRUE(loading->bActive);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
}

}  // namespace
