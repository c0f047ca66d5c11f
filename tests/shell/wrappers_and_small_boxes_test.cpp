/*
 * Checks the thin wrappers around the engine's controls, then a handful of small boxes and the
 * menu's resource tables. A wrapper passes a change on by calling a named handler on a receiving
 * object, which here is a Recorder that keeps the calls for comparison. The boxes are built in a
 * fresh scene per test, given time to settle, then shown and operated through their own handlers.
 * Much of what is checked is a log line, since a missing handler, image or resource is reported
 * there.
 */
#include <gtest/gtest.h>

#include "engine/core/event_bus.h"
#include "engine/scene/object_pool.h"

#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/box_nickname.h"
#include "shell/boxes/box_password.h"
#include "shell/boxes/box_status.h"
#include "shell/boxes/store_link_boxes.h"
#include "shell/state/player_profile.h"
#include "shell/util/menu_resources.h"
#include "shell/widgets/ui_wrappers.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

using box_test::Recorder;

struct Wrappers : box_test::BoxScene {
    Recorder* receiver = nullptr;
    engine::GameObject* object = nullptr;

    // Control is the engine component and Wrapper the shell component on top of it, both on one
    // object. The control goes on first, so that it is already there when the wrapper is made. The
    // scene owns the returned wrapper, and the pointer is good only while that scene is loaded.
    template <typename Control, typename Wrapper>
    Wrapper* Build() {
        Wrapper* wrapper = nullptr;
        Load([&] {
            receiver = engine::GameObject::Create("Screen", canvas)
                           ->AddComponent<Recorder>(std::vector<std::string>{"onChanged"});
            object = box_builders::Placed("Control", canvas, {0, 0, 400, 60});
            object->AddComponent<engine::Image>();
            object->AddComponent<Control>();
            wrapper = object->AddComponent<Wrapper>();
        });
        return wrapper;
    }
};

TEST_F(Wrappers, TheDropdownSendsTheNewIndexAndAMissingHandlerIsLogged) {
    auto* dropdown = Build<engine::Dropdown, UI_Dropdown>();
    dropdown->SetNewValues({"one", "two", "three"});
    dropdown->AddEventListener(receiver->gameObject(), "onChanged");
    // Changes the engine's control, not the wrapper, as a user's choice would; the wrapper has to
    // notice it. The values were set before the listener was added, so exactly one call is
    // expected.
    dropdown->dropdown->SetValue(2);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsInt(), 2);
    EXPECT_EQ(dropdown->Text(), "three");
    // The Recorder has no handler of this name. The change must then leave the name in the log
    // instead of passing unnoticed.
    dropdown->AddEventListener(receiver->gameObject(), "onNothing");
    dropdown->dropdown->SetValue(0);
    EXPECT_TRUE(log.Contains("onNothing"));
}

TEST_F(Wrappers, TheSliderSendsItsValueThenShowsItOnItsLabel) {
    auto* slider = Build<engine::Slider, UI_Slider>();
    engine::GameObject* valueLabel = box_builders::Placed("Value", canvas, {0, 100, 100, 50});
    slider->txtValue = valueLabel->AddComponent<engine::Label>();
    slider->AddEventListener(receiver->gameObject(), "onChanged");
    // Setting the value through the wrapper notifies the listener as well. 0.25 has an exact
    // binary form, so the float can be compared with plain equality.
    slider->Value(0.25f);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsFloat(), 0.25f);
    EXPECT_EQ(slider->txtValue->text, "0.25");
}

TEST_F(Wrappers, TheInputFieldWritesASubmittedTextAndSendsIt) {
    auto* field = Build<engine::InputField, UI_InputField>();
    // Build gives the Recorder a handler for "onChanged" only, so the submit handler is added by
    // hand and writes to the same list of calls.
    receiver->RegisterHandler("onSubmit", [this](const engine::Value& v) {
        receiver->calls.emplace_back("onSubmit", v);
    });
    field->AddSubmitListener(receiver->gameObject(), "onSubmit");
    // Called on the wrapper directly, with the text as its argument; the field was empty before,
    // so the text read back below was written by this call.
    field->OnSubmit("Aye");
    EXPECT_EQ(field->Text(), "Aye");
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsString(), "Aye");
}

TEST_F(Wrappers, TheTextShowsItsPlaceholderExactlyWhileItIsEmpty) {
    auto* text = Build<engine::Label, UI_Text>();
    // The label is linked by hand, as a scene would do it; Build only puts it on the same object.
    text->txtLabel = object->GetComponent<engine::Label>();
    text->placeholder = box_builders::Placed("Placeholder", canvas, {0, 0, 10, 10});
    text->Text("");
    EXPECT_TRUE(text->placeholder->activeSelf());
    text->Text("written");
    EXPECT_FALSE(text->placeholder->activeSelf());
    EXPECT_EQ(text->Text(), "written");
}

TEST_F(Wrappers, AProgressBarWithoutImageSaysSoAndOneWithAnImageFills) {
    auto* bar = Build<engine::Label, UI_ProgressBar>();
    driver.Tick();
    bar->SetAmount(0.4f);
    // No image is linked in the test: the bar fills the one that Build put on its object. The
    // Label passed to Build plays no part here.
    EXPECT_EQ(object->GetComponent<engine::Image>()->fillAmount, 0.4f);
    // With the reference gone, SetAmount has to log its message and return without touching an
    // image.
    bar->image.Reset();
    bar->SetAmount(0.8f);
    EXPECT_TRUE(log.Contains("Progress bar needs to add into parent with image component"));
}

TEST_F(Wrappers, TheSubmitFieldsTextEditedStepLogsWhenASceneBindsItToTheEndOfEdit) {
    UI_SubmitInputField* field = nullptr;
    Load([&] {
        // This local hides the fixture's member of the same name, which stays null because Build
        // is not used here.
        engine::GameObject* object = box_builders::Placed("Field", canvas, {0, 0, 400, 60});
        field = object->AddComponent<UI_SubmitInputField>();
        // Binds by name, as a scene does: when editing ends, the step "TextEdited" is called on
        // the field itself.
        field->endEditBindings.push_back({field, "TextEdited"});
    });
    driver.Tick();
    // Rules out that the line comes from building the scene, so the check after OnSubmit can only
    // see the end of the edit.
    EXPECT_FALSE(log.Contains("Text Edited"));
    field->ActivateInputField();
    field->SetText("Aye");
    field->OnSubmit();
    EXPECT_TRUE(log.Contains("Text Edited"));
}

struct MinorBoxes : box_test::BoxScene {};

TEST_F(MinorBoxes, TheStatusBoxShowsALiteralForTwoSeconds) {
    Box_Status* status = nullptr;
    Load([&] {
        engine::GameObject* object = box_builders::FillParent("Box_Status", canvas);
        object->AddComponent<engine::CanvasGroup>();
        status = object->AddComponent<Box_Status>();
        status->txtStatus = box_builders::Text("Status", object, {0, 0, 100, 100}, "");
    });
    driver.RunFor(1.0);
    status->Show("ID_Warning");
    EXPECT_EQ(status->txtStatus->Text(), "ID_Warning");
    // The two checks enclose the two seconds: still open at 1.9 s, closed at 2.1 s.
    driver.RunFor(1.9);
    EXPECT_TRUE(status->bActive);
    driver.RunFor(0.2);
    EXPECT_FALSE(status->bActive);
}

TEST_F(MinorBoxes, TheNicknameBoxLogsTheNicknameInItsTextAndLeavesTheBoxOnEnter) {
    Box_Nickname* nickname = nullptr;
    Load([&] {
        engine::GameObject* object = box_builders::FillParent("Box_Nickname", canvas);
        object->AddComponent<engine::CanvasGroup>();
        engine::GameObject* field = box_builders::Placed("Field", object, {0, 0, 100, 50});
        field->AddComponent<engine::Image>();
        field->AddComponent<engine::InputField>();
        nickname = object->AddComponent<Box_Nickname>();
        nickname->inputFieldNickname = field->AddComponent<UI_InputField>();
    });
    driver.RunFor(1.0);
    nickname->Show();
    nickname->inputFieldNickname->Text("Aung");
    nickname->onEnter();
    // The logged line carries the id of the text, so this checks that the message was made, not
    // which nickname was typed.
    EXPECT_TRUE(log.Contains("Showing nickname text : ID_Nickname_Entered"));
    EXPECT_FALSE(nickname->bActive);
    // The language buttons do not need the box to be open; the choice goes to PlayerProfile, where
    // it outlives the box.
    nickname->onMyanmar();
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
}

// The download and video-player prompts open the store link on enter; this build has
// none, so they open nothing and only close as any box does.
TEST_F(MinorBoxes, TheStoreLinkBoxesOpenNoLinkWhileThereIsNone) {
    Box_Download* download = nullptr;
    Box_VideoPlayer* videoPlayer = nullptr;
    Load([&] {
        for (const char* name : {"Box_Download", "Box_VideoPlayer"}) {
            engine::GameObject* object = box_builders::FillParent(name, canvas);
            object->AddComponent<engine::CanvasGroup>();
            box_builders::FillParent("Window", object);
            // The two boxes are built alike and differ only in the component, so the name picks
            // the type and the variable to fill.
            if (std::string(name) == "Box_Download")
                download = object->AddComponent<Box_Download>();
            else
                videoPlayer = object->AddComponent<Box_VideoPlayer>();
        }
    });
    driver.RunFor(1.0);
    ASSERT_EQ(Box_Download::instance(), download);
    ASSERT_EQ(Box_VideoPlayer::instance(), videoPlayer);
    // Both are handled through their common base, so onEnter and Show must reach each box's own
    // version. Each box is closed again before the next is shown, so that the back press has a
    // single open box to act on.
    for (HUDBox* box : {static_cast<HUDBox*>(download), static_cast<HUDBox*>(videoPlayer)}) {
        box->Show();
        driver.RunFor(0.5);
        box->onEnter();
        EXPECT_FALSE(log.Contains("Open link"));
        EXPECT_TRUE(box->bActive);  // enter opens the link only; back closes it
        PressBack();
        EXPECT_FALSE(box->bActive);
    }
}

// The password box: its submit button reaches "onSubmit", which does nothing, and it
// does not listen to 3D touches.
TEST_F(MinorBoxes, ThePasswordBoxSubmitsNothingAndHearsNo3DTouches) {
    Box_Password* password = nullptr;
    Load([&] {
        engine::GameObject* object = box_builders::FillParent("Box_Password", canvas);
        object->AddComponent<engine::CanvasGroup>();
        engine::GameObject* window = box_builders::FillParent("Window", object);
        password = object->AddComponent<Box_Password>();
        // The button is linked after the box was added, so the box has to cope with a submit
        // button that comes later.
        password->btnSubmit = box_builders::Button("Submit", window, {0, 0, 300, 100}, "ID_OK");
    });
    driver.RunFor(1.0);
    password->Show();
    driver.RunFor(1.0);  // past the freshly enabled button's 0.7 s
    password->btnSubmit->btnMain->Press();
    driver.Tick();
    // Had the press closed the box, both this and the popup flag below would be false.
    EXPECT_TRUE(password->bActive);
    EXPECT_TRUE(GlobalVariables::bShowingPopupBox);
    // Gone, it leaves no listener behind: it had none.
    const size_t listeners = engine::EventBus::ListenerCount("CancelledOnScreen3D");
    // The object is gone only after the next tick, so the count is taken again after it. Equal
    // counts before and after mean that the box had never joined the event.
    engine::Destroy(password->gameObject());
    driver.Tick();
    EXPECT_EQ(engine::EventBus::ListenerCount("CancelledOnScreen3D"), listeners);
}

// The menu's resource tables: a template is loaded when it is registered under its
// folder, and a missing one (or a missing object in a check) is reported by name.
TEST_F(MinorBoxes, MenuResourcesLoadWhatIsThereAndReportWhatIsNot) {
    MenuResources* resources = nullptr;
    Load([&] {
        resources =
            engine::GameObject::Create("MenuResources", canvas)->AddComponent<MenuResources>();
    });
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(MenuResources::Icons.get().empty());
    engine::Prefabs::Register(
        std::string(MenuResources::kIconsFolder) + "Icon_News",
        [](engine::GameObject* parent) { return engine::GameObject::Create("Icon_News", parent); });
    MenuResources::LoadIcons();
    // The table keeps the full path, folder included, while the log names the template alone. Only
    // the registered icon gets in; one that fails to load leaves no empty entry.
    EXPECT_EQ(MenuResources::Icons.get(), std::vector<std::string>{"Menu/Icons/Icon_News"});
    EXPECT_TRUE(log.Contains("Icon_Threats : Not Loaded"));
    EXPECT_FALSE(log.Contains("Icon_News : Not Loaded"));
    // A missing template gives an empty string, which callers can test for, besides the line in
    // the log.
    EXPECT_EQ(MenuResources::LoadObject(MenuResources::kHUDsFolder, "HUD_Score"), "");
    EXPECT_TRUE(log.Contains("HUD_Score : Not Loaded"));

    // A check stays silent for an object that exists. For the others, a null pointer or an empty
    // texture name counts as missing, and the second argument is the name that gets logged.
    MenuResources::CheckObject(resources->gameObject(), "Present");
    MenuResources::CheckObject(nullptr, "MissingObject");
    MenuResources::CheckTexture("", "MissingTexture");
    MenuResources::CheckGUISkins(nullptr, "MissingSkin");
    EXPECT_FALSE(log.Contains("Present : Not Loaded"));
    for (const char* name : {"MissingObject", "MissingTexture", "MissingSkin"})
        EXPECT_TRUE(log.Contains(std::string(name) + " : Not Loaded")) << name;
}

}  // namespace
