#include <gtest/gtest.h>

#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"
#include "shell/boxes/box_nickname.h"
#include "shell/boxes/box_status.h"
#include "shell/state/player_profile.h"
#include "shell/widgets/ui_wrappers.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

using box_test::Recorder;

struct Wrappers : box_test::BoxScene {
    Recorder* receiver = nullptr;
    engine::GameObject* object = nullptr;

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
    dropdown->dropdown->SetValue(2);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsInt(), 2);
    EXPECT_EQ(dropdown->Text(), "three");
    dropdown->AddEventListener(receiver->gameObject(), "onNothing");
    dropdown->dropdown->SetValue(0);
    EXPECT_TRUE(log.Contains("onNothing"));
}

TEST_F(Wrappers, TheSliderSendsItsValueThenShowsItOnItsLabel) {
    auto* slider = Build<engine::Slider, UI_Slider>();
    engine::GameObject* valueLabel = box_builders::Placed("Value", canvas, {0, 100, 100, 50});
    slider->txtValue = valueLabel->AddComponent<engine::Label>();
    slider->AddEventListener(receiver->gameObject(), "onChanged");
    slider->Value(0.25f);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsFloat(), 0.25f);
    EXPECT_EQ(slider->txtValue->text, "0.25");
}

TEST_F(Wrappers, TheInputFieldWritesASubmittedTextAndSendsIt) {
    auto* field = Build<engine::InputField, UI_InputField>();
    receiver->RegisterHandler("onSubmit", [this](const engine::Value& v) {
        receiver->calls.emplace_back("onSubmit", v);
    });
    field->AddSubmitListener(receiver->gameObject(), "onSubmit");
    field->OnSubmit("Aye");
    EXPECT_EQ(field->Text(), "Aye");
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].second.AsString(), "Aye");
}

TEST_F(Wrappers, TheTextShowsItsPlaceholderExactlyWhileItIsEmpty) {
    auto* text = Build<engine::Label, UI_Text>();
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
    EXPECT_EQ(object->GetComponent<engine::Image>()->fillAmount, 0.4f);
    bar->image.Reset();
    bar->SetAmount(0.8f);
    EXPECT_TRUE(log.Contains("Progress bar needs to add into parent with image component"));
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
    EXPECT_TRUE(log.Contains("Showing nickname text : ID_Nickname_Entered"));
    EXPECT_FALSE(nickname->bActive);
    nickname->onMyanmar();
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
}

}  // namespace
