/*
 * Exercises the message, busy and toast boxes, the fader and the shared box base through showing,
 * answering, hiding and putting away. A hide runs in two stages: the canvas group fades out, then
 * after a further wait the children are switched off and the shared popup flag is let go. Most
 * tests use the box scene with one listener object carrying two recorders, so each answer can be
 * counted per component. The fader and item tests build smaller scenes of their own. Times are
 * chosen just before and just after the moment a stage should end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_selectable.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/fade_manager.h"
#include "shell/boxes/toast_box.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/widgets/item_animator.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

using box_test::Recorder;

// The message box calls its listener by these names, and the recorders register under the same
// ones; a mismatch would show up as an answer that no recorder counts.
constexpr const char* kOK = "onMessageBoxOKClicked";
constexpr const char* kCancelled = "onMessageBoxCancelledClicked";

// Two recorders sit on the same object on purpose: an answer must reach both, not just the first
// component found.
struct Boxes : box_test::BoxScene {
    UI_MessageBox* messageBox = nullptr;
    BusyIndicatorBox* busy = nullptr;
    ToastBox* toast = nullptr;
    engine::GameObject* listener = nullptr;
    Recorder* first = nullptr;
    Recorder* second = nullptr;

    // The instances are looked up after Load, since the scene function is what creates the boxes.
    // The fatal assertion stops a test before it uses a null box.
    void SetUp() override {
        Load([this] {
            listener = engine::GameObject::Create("Caller", canvas);
            first = listener->AddComponent<Recorder>(std::vector<std::string>{kOK, kCancelled});
            second = listener->AddComponent<Recorder>(std::vector<std::string>{kOK, kCancelled});
        });
        messageBox = UI_MessageBox::instance();
        busy = BusyIndicatorBox::instance();
        toast = ToastBox::instance();
        ASSERT_TRUE(messageBox && busy && toast);
        driver.RunFor(1.0);  // every box has finished its hide at start
    }

    // The last argument of Show asks for the texts to be looked up in the language table, so
    // "ID_Warning" appears as "Warning".
    void ShowQuitPrompt(MessageBoxType type = MessageBoxType::OK_CANCEL, int code = 1) {
        messageBox->Show(listener, "ID_Warning", "ID_QuitMessage", type, code, true);
        driver.RunFor(0.8);  // the buttons of a freshly shown box wait 0.7 s
    }
    void Click(UI_Button* button) {
        button->btnMain->Press();
        driver.Tick();
    }
    // The first child stands for the whole content of a box: it is switched off when the box is
    // put away, which comes later than the end of the fade.
    static bool ChildrenOn(HUDBox* box) { return box->gameObject()->Child(0)->activeSelf(); }
};

// NO_BUTTONS is in the table with cancel shown, and the enter button is expected for every type,
// so both buttons are visible even for that one. The texts are passed as literals because the last
// argument is false.
TEST_F(Boxes, TheMessageBoxShowsTheCancelButtonForEveryTypeButOk) {
    const struct {
        MessageBoxType type;
        bool cancelShown;
    } cases[] = {{MessageBoxType::OK, false},
                 {MessageBoxType::ACCEPT, true},
                 {MessageBoxType::OK_CANCEL, true},
                 {MessageBoxType::ACCEPT_CANCEL, true},
                 {MessageBoxType::NO_BUTTONS, true}};
    for (const auto& c : cases) {
        messageBox->Show(listener, "Title", "Text", c.type, 1, false);
        EXPECT_EQ(messageBox->btnBack->gameObject()->activeInHierarchy(), c.cancelShown)
            << static_cast<int>(c.type);
        EXPECT_TRUE(messageBox->btnEnter->gameObject()->activeInHierarchy());
        EXPECT_EQ(messageBox->txtTitle->Text(), "Title");
        EXPECT_EQ(messageBox->txtDescription->Text(), "Text");
    }
    EXPECT_TRUE(log.Contains("Showing Message box"));
}

// Three answers are tried: a click, the back key and a direct onEnter. Only the first may count,
// so each recorder ends with exactly one call carrying code 1.
TEST_F(Boxes, OkReachesEveryComponentOfTheListenerOnceWithTheCode) {
    ShowQuitPrompt(MessageBoxType::OK_CANCEL, 1);
    EXPECT_EQ(messageBox->txtTitle->Text(), "Warning");
    EXPECT_EQ(messageBox->txtDescription->Text(), "Quit?");
    Click(messageBox->btnEnter.get());
    PressBack();  // the box is hiding: no second answer
    messageBox->onEnter();
    for (Recorder* recorder : {first, second}) {
        ASSERT_EQ(recorder->calls.size(), 1u);
        EXPECT_EQ(recorder->calls[0].first, kOK);
        EXPECT_EQ(recorder->calls[0].second.AsInt(), 1);
    }
    EXPECT_FALSE(messageBox->bActive);
}

// The second press arrives while the box is already hiding and must add nothing. The recorders are
// not cleared between the two rounds, so the cancel button's answer is the second entry, with code
// 7 rather than 2.
TEST_F(Boxes, TheBackKeyAndTheCancelButtonAnswerCancelledOnce) {
    ShowQuitPrompt(MessageBoxType::OK_CANCEL, 2);
    PressBack();
    PressBack();
    EXPECT_EQ(first->Count(kCancelled), 1u);
    EXPECT_EQ(second->Count(kCancelled), 1u);
    EXPECT_EQ(first->calls[0].second.AsInt(), 2);

    driver.RunFor(1.0);
    ShowQuitPrompt(MessageBoxType::OK_CANCEL, 7);
    Click(messageBox->btnBack.get());
    EXPECT_EQ(first->Count(kCancelled), 2u);
    EXPECT_EQ(first->calls[1].second.AsInt(), 7);
    EXPECT_EQ(first->Count(kOK), 0u);
}

TEST_F(Boxes, AnAnswerWithoutAListenerOnlyHidesTheBox) {
    messageBox->Show(nullptr, "T", "D", MessageBoxType::OK, 1, false);
    driver.RunFor(0.5);
    messageBox->onEnter();
    EXPECT_FALSE(messageBox->bActive);
    EXPECT_TRUE(first->calls.empty());
}

TEST_F(Boxes, TheBackKeyActsOnTheShowingBoxOnlyNotOnAHiddenOne) {
    int busyHides = 0;
    // A hidden busy box that still listened to the back key would raise this event, so the count
    // tells whether it reacted.
    engine::Subscription hides(
        engine::EventBus::AddListener<bool>("BusyindicatorHide", [&](bool) { ++busyHides; }));
    ShowQuitPrompt();
    PressBack();
    EXPECT_EQ(first->Count(kCancelled), 1u);
    EXPECT_EQ(busyHides, 0);
}

TEST_F(Boxes, TheBusyBoxClosesItselfFiveSecondsAfterItShows) {
    busy->Show("ID_Warning", true);
    EXPECT_EQ(busy->txtStatus->Text(), "Warning");
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    driver.RunFor(4.9);
    EXPECT_TRUE(busy->bActive);
    driver.RunFor(0.2);
    EXPECT_FALSE(busy->bActive);
    // 0.3 s of fade and 0.5 s until the put-away; the 0.1 s already spent past the fifth second is
    // the margin.
    driver.RunFor(0.3 + 0.5);
    EXPECT_FALSE(ChildrenOn(busy));
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
}

TEST_F(Boxes, TheBusyBoxBackActionHidesAndRaisesBusyindicatorHide) {
    std::vector<bool> raised;
    engine::Subscription hides(engine::EventBus::AddListener<bool>(
        "BusyindicatorHide", [&](bool value) { raised.push_back(value); }));
    busy->Show();
    driver.RunFor(0.5);
    PressBack();
    EXPECT_FALSE(busy->bActive);
    EXPECT_EQ(raised, std::vector<bool>{true});
}

TEST_F(Boxes, TheSpinnerStepsOneFrameEvery50MillisecondsOfRealTime) {
    busy->Show();
    // With the clock stopped, only an animation driven by real time can still step.
    engine::Time::SetTimeScale(0);
    // The frame number is read from the last character of the sprite name, which works because the
    // eight frames run from 0 to 7.
    auto frameIndex = [&] { return busy->imageIcon->sprite.back() - '0'; };
    driver.Tick(0.05);
    // The frame reached so far is taken as the starting point, so the test depends on steps of one
    // and not on which frame the spinner began with.
    int previous = frameIndex();
    for (int i = 0; i < 12; ++i) {
        driver.Tick(0.05);
        EXPECT_EQ(frameIndex(), (previous + 1) % 8);
        previous = frameIndex();
    }
    // The time scale is shared by the process, so it is set back before the next test runs.
    engine::Time::SetTimeScale(1);
}

// Indices below zero and past the end wrap round: -1 of 4 gives 3, 9 of 4 gives 1. An empty list
// gives 0, where a plain remainder would divide by zero.
TEST(SpinnerIndex, RepeatIndexWrapsIntoTheFrameList) {
    EXPECT_EQ(UI_BusyIndicator::RepeatIndex(-1, 4), 3);
    EXPECT_EQ(UI_BusyIndicator::RepeatIndex(9, 4), 1);
    EXPECT_EQ(UI_BusyIndicator::RepeatIndex(2, 0), 0);
    EXPECT_EQ(UI_BusyIndicator::RepeatIndex(3, 4), 3);
}

TEST_F(Boxes, TheToastShowsForTwoSecondsThenFadesOut) {
    toast->Show("ID_Warning", true);
    EXPECT_EQ(toast->txtMessage->Text(), "Warning");
    driver.RunFor(ToastBox::kShowSeconds - 0.1);
    EXPECT_TRUE(toast->bActive);
    EXPECT_NEAR(toast->canvasGroup->alpha, 1.0f, 1e-4);
    // This lands about 0.05 s into the fade: the box no longer counts as active but is still
    // partly visible.
    driver.RunFor(0.15);
    EXPECT_FALSE(toast->bActive);
    EXPECT_GT(toast->canvasGroup->alpha, 0.0f);
    driver.RunFor(HUDBox::kHideSeconds);
    EXPECT_NEAR(toast->canvasGroup->alpha, 0.0f, 1e-4);
    toast->Show("literal", false);
    EXPECT_EQ(toast->txtMessage->Text(), "literal");
}

// A box that closes itself counts its time from its latest showing: shown again (while
// showing, or after its caller hid it), it is not cut short by the earlier showing's close.
TEST_F(Boxes, ABoxThatClosesItselfShownAgainStaysItsFullTime) {
    const struct {
        const char* name;
        HUDBox* box;
        std::function<void()> show;
        double seconds;
    } cases[] = {
        {"toast", toast, [&] { toast->Show("ID_Warning", true); }, ToastBox::kShowSeconds},
        {"busy", busy, [&] { busy->Show("ID_Warning", true); }, BusyIndicatorBox::kSelfHideSeconds},
    };
    // For the toast with its 2 s: shown at 0 and again at 1, it must still be up at 2.9, although
    // the first showing would have ended at 2, and be down at 3.1. The variant with a hide between
    // checks that the hide doesn't leave the old close running either.
    for (const auto& c : cases) {
        for (const bool hiddenBetween : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (hiddenBetween ? ", hidden between" : ""));
            c.show();
            driver.RunFor(c.seconds / 2);
            if (hiddenBetween) {
                c.box->Hide();
                driver.RunFor(0.1);
            }
            c.show();
            driver.RunFor(c.seconds - 0.1);
            EXPECT_TRUE(c.box->bActive);
            EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
            driver.RunFor(0.2);
            EXPECT_FALSE(c.box->bActive);
            // Waits out the fade and the put-away, so the flag is free again before the next case
            // starts.
            driver.RunFor(HUDBox::kHideSeconds + HUDBox::kPutAwaySeconds + 0.1);
            EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
        }
    }
}

// A stored file found damaged (and set aside) is told on screen once, by the toast.
TEST_F(Boxes, ADamagedStoredFileIsToldOnceByTheToast) {
    // The JSON breaks off in the middle of an object, so it can't be parsed.
    ASSERT_TRUE(engine::Files::WriteAll(folder / "preferences.json", "{\"Language\": {"));
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("Language"));  // read, found damaged, set aside
    // The damage is found inside HasKey; the toast is checked only after a frame has run.
    driver.Tick();
    EXPECT_TRUE(toast->bActive);
    EXPECT_EQ(toast->txtMessage->Text(), ToastBox::kDamagedFileText);  // not in this table
    driver.RunFor(3.0);
    EXPECT_FALSE(toast->bActive);
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("Language"));  // a fresh, sound file now
    driver.RunFor(3.0);
    EXPECT_FALSE(toast->bActive);
}

// The two stages run on different clocks. The fade uses real time and ends at scale zero, but the
// put-away waits on game time, so 2 s more leave the children on and the flag held until the scale
// returns to 1.
TEST_F(Boxes, AHideAtTimeScaleZeroFadesOnRealTimeAndPutsAwayOnceTheClockRuns) {
    ShowQuitPrompt();
    engine::Time::SetTimeScale(0);
    messageBox->Hide();
    driver.RunFor(HUDBox::kHideSeconds + 0.05);
    EXPECT_NEAR(messageBox->canvasGroup->alpha, 0.0f, 1e-4);
    driver.RunFor(2.0);
    EXPECT_TRUE(ChildrenOn(messageBox));
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    engine::Time::SetTimeScale(1);
    driver.RunFor(HUDBox::kPutAwaySeconds + 0.05);
    EXPECT_FALSE(ChildrenOn(messageBox));
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
}

// The popup flag is shared by all boxes and has to stay up as long as one of them holds it.
// Putting the busy box away must therefore not clear it under the message box, and the holder
// count must come back to zero at the end.
TEST_F(Boxes, OneOfTwoShowingBoxesPutAwayLeavesTheOtherAnsweringBack) {
    busy->Show();
    ShowQuitPrompt();
    busy->Hide();
    driver.RunFor(1.0);
    EXPECT_FALSE(ChildrenOn(busy));
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    PressBack();
    EXPECT_EQ(first->Count(kCancelled), 1u);
    driver.RunFor(1.0);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    EXPECT_EQ(HUDBox::PopupFlagHolders(), 0u);
}

TEST_F(Boxes, OnePressOfBackActsOnTheTopmostOfTwoShowingBoxes) {
    busy->Show();
    ShowQuitPrompt();  // built after the busy box: drawn over it
    PressBack();
    EXPECT_EQ(first->Count(kCancelled), 1u);
    EXPECT_FALSE(messageBox->bActive);
    EXPECT_TRUE(busy->bActive);
    // The message box is still fading here, yet it no longer takes the key, so this press goes to
    // the busy box beneath.
    PressBack();
    EXPECT_FALSE(busy->bActive);
    EXPECT_EQ(first->Count(kCancelled), 1u);
}

TEST_F(Boxes, ABoxShownAgainBeforeItIsPutAwayStaysShown) {
    ShowQuitPrompt();
    messageBox->Hide();
    // The fade takes 0.3 s, so the put-away would come at 0.8 s. The new showing must cancel it;
    // otherwise the children would go off during the 1.8 s that follow.
    driver.RunFor(0.4);  // faded out; the put-away is due 0.5 s after the fade's end
    ShowQuitPrompt();
    driver.RunFor(1.0);
    EXPECT_TRUE(ChildrenOn(messageBox));
    EXPECT_TRUE(messageBox->bActive);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
}

// No frame runs between the calls and the checks: with `true`, alpha, children and flag must all
// be settled when Show or Hide returns.
TEST_F(Boxes, AnInstantHideSwitchesTheBoxOffAndLetsGoOfTheFlag) {
    messageBox->Show(true);
    EXPECT_EQ(messageBox->canvasGroup->alpha, 1.0f);
    messageBox->Hide(true);
    EXPECT_FALSE(ChildrenOn(messageBox));
    EXPECT_EQ(messageBox->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
}

// A scene of the fader alone (with its cover), past its clearing at start.
FadeManager* LoadFader(engine::HeadlessDriver& driver) {
    // The scene function writes this local by reference and so must not run after the function
    // returns. The fader is added last, when its canvas group and cover are already in place.
    FadeManager* fader = nullptr;
    driver.RegisterScene("Menu", [&](engine::Scene&) {
        engine::GameObject* object = box_builders::FillParent("FadeManager", nullptr);
        object->AddComponent<engine::CanvasGroup>();
        box_builders::FillParent("Cover", object);
        fader = object->AddComponent<FadeManager>();
    });
    driver.LoadScene("Menu");
    driver.RunFor(1.0);
    return fader;
}

TEST(FaderFlag, TheFaderLetsGoOfThePopupFlagWhenItsFadeOutEnds) {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    FadeManager* fader = LoadFader(driver);
    fader->FadeIn();
    driver.RunFor(0.5);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    fader->FadeOut();
    driver.RunFor(0.3);
    EXPECT_FALSE(GlobalVariables::bShowingPopupBox);
    // Unlike the boxes, the fader keeps its child switched on after fading out; only the alpha and
    // the flag change.
    EXPECT_TRUE(fader->gameObject()->Child(0)->activeSelf());
}

// A fade-out broken off 0.1 s after it began must not leave bHiding set, or the next FadeOut could
// take itself for already running and never bring alpha to 0. Both ways of showing are tried, each
// in a scene of its own.
TEST(FaderFlag, AFadeOutInterruptedByAShowDoesNotBlockTheNextFadeOut) {
    const struct {
        const char* name;
        std::function<void(FadeManager&)> interrupt;
    } cases[] = {
        {"faded show", [](FadeManager& f) { f.FadeIn(); }},
        {"instant show", [](FadeManager& f) { f.Show(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tavik_test::LogCapture log;
        engine::HeadlessDriver driver;
        FadeManager* fader = LoadFader(driver);
        fader->FadeIn();
        driver.RunFor(0.5);
        fader->FadeOut();
        driver.RunFor(0.1);  // the fade-out is still running
        c.interrupt(*fader);
        driver.RunFor(0.5);
        fader->FadeOut();
        driver.RunFor(0.4);
        EXPECT_FALSE(fader->bHiding);
        EXPECT_EQ(fader->canvasGroup->alpha, 0.0f);
    }
}

TEST(BoxItems, ABoxHiddenAndShownInOneFrameKeepsItsItemsShown) {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    HUDBox* box = nullptr;
    ItemAnimator* item = nullptr;
    driver.RegisterScene("Menu", [&](engine::Scene&) {
        engine::GameObject* object = box_builders::FillParent("Box", nullptr);
        object->AddComponent<engine::CanvasGroup>();
        item = box_builders::FillParent("Item", object)->AddComponent<ItemAnimator>();
        item->animationType = UI_AnimationType::Scale;
        box = object->AddComponent<HUDBox>();
    });
    driver.LoadScene("Menu");
    driver.RunFor(1.0);  // hidden at start and put away
    box->Show();
    driver.RunFor(0.6);
    // No tick separates the two calls, so the items get a hide and a show in the same frame and
    // the later one has to win.
    box->Hide();
    box->Show();  // e.g. a box answered and shown again by its caller
    driver.RunFor(1.0);
    EXPECT_TRUE(item->animationStatus);
    EXPECT_NEAR(item->transform().localScale.x, 1.0f, 1e-4);
}

// An animator on the box's own object is not one of its items: the box still fades out
// at start and is put away.
TEST(BoxItems, AnAnimatorOnTheBoxsOwnObjectDoesNotKeepItVisibleAtStart) {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    HUDBox* box = nullptr;
    driver.RegisterScene("Menu", [&](engine::Scene&) {
        engine::GameObject* object = box_builders::FillParent("Box", nullptr);
        // Alpha starts at 1, so finding 0 later proves that the fade at start really ran.
        object->AddComponent<engine::CanvasGroup>()->alpha = 1;
        object->AddComponent<ItemAnimator>()->animationType = UI_AnimationType::Scale;
        box_builders::FillParent("Item", object);
        box = object->AddComponent<HUDBox>();
    });
    driver.LoadScene("Menu");
    driver.RunFor(1.0);
    // The list is empty because the only animator is on the box itself and the child has none; the
    // box must then fade through its canvas group.
    EXPECT_TRUE(box->itemAnimators.empty());
    EXPECT_EQ(box->canvasGroup->alpha, 0.0f);
    EXPECT_FALSE(box->gameObject()->Child(0)->activeSelf());
}

}  // namespace
