/*
 * Checks the state of UI components without drawing: an image's fades, the lifetime of event
 * listeners, and how an input field and a dropdown handle their values. Controls are driven by
 * direct calls, and time moves only when the engine is run. A change in a control reaches both the
 * labels wired to it and its event listeners, so the tests read both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_controls.h"
#include "engine/ui/ui_graphic.h"

using namespace engine;

TEST(UiImages, CrossFadeRunsOnRealTimeWhenAskedAndANewFadeReplacesTheOld) {
    Engine engine;
    auto* image = GameObject::Create("Pause")->AddComponent<Image>();
    image->SetRenderedAlpha(0);
    // Stops the game clock, so only a fade on real time can make progress.
    Time::SetTimeScale(0);
    image->CrossFadeAlpha(1, 0.2, true);
    engine.RunFor(0.1, 0.05);
    EXPECT_NEAR(image->GetRenderedAlpha(), 0.5f, 0.05f);
    // Brings the total to 0.25 seconds, past the fade's 0.2.
    engine.RunFor(0.15, 0.05);
    EXPECT_FLOAT_EQ(image->GetRenderedAlpha(), 1);

    image->CrossFadeAlpha(0, 0.2, false);  // on the game clock, which stands still
    engine.RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(image->GetRenderedAlpha(), 1);
    // A fade of zero length applies at once, without a frame. It also replaces the stalled fade to
    // 0, which the run below would otherwise leave in doubt.
    image->CrossFadeAlpha(0.25f, 0, false);
    EXPECT_FLOAT_EQ(image->GetRenderedAlpha(), 0.25f);
    engine.RunFor(0.5, 0.05);
    EXPECT_FLOAT_EQ(image->GetRenderedAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->RenderedColor().a, 0.25f);
    Time::SetTimeScale(1);

    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
}

TEST(UiEvents, AListenerOfADestroyedOwnerIsDropped) {
    Engine engine;
    UiEvent<int> changed;
    std::vector<int> seen;
    auto* owner = GameObject::Create("Screen")->AddComponent<Image>();
    changed.AddListener([&](int v) { seen.push_back(v); }, owner);
    changed.AddListener([&](int v) { seen.push_back(v * 10); });
    changed.Invoke(1);
    // Destroys the whole object, and its Image with it. The owned listener is already skipped by
    // the next Invoke, before any tick.
    Destroy(owner->gameObject());
    changed.Invoke(2);
    engine.Tick(1.0 / 60);
    changed.Invoke(3);
    // Invoke(1) gives 1 and 10; after the destruction only the ownerless listener is left, adding
    // 20 and 30.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20, 30}));
    EXPECT_EQ(changed.ListenerCount(), 1u);
}

TEST(UiControls, InputFieldAndDropdownShowTheirValuesAndReportChanges) {
    Engine engine;
    GameObject* field = GameObject::Create("Name");
    auto* text = GameObject::Create("Text", field)->AddComponent<Label>();
    auto* hint = GameObject::Create("Hint", field)->AddComponent<Label>();
    auto* input = field->AddComponent<InputField>();
    input->textComponent = text;
    input->placeholder = hint;
    input->characterLimit = 3;
    std::vector<std::string> ends;
    input->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
    input->ActivateInputField();
    input->AppendText("\xE1\x80\x80\xE1\x80\x81");  // two Myanmar letters
    input->AppendText("ab");
    // The limit counts characters, not bytes: two letters of three bytes each and the "a" make
    // three characters in seven bytes, and the "b" is dropped.
    EXPECT_EQ(input->text(),
              "\xE1\x80\x80\xE1\x80\x81"
              "a");  // cut at three characters
    EXPECT_EQ(text->text, input->text());
    EXPECT_FALSE(hint->enabled());
    // Submitting reports the text and ends the edit, which is why the typing below has no field to
    // go to.
    input->OnSubmit();
    EXPECT_EQ(ends, std::vector<std::string>{input->text()});
    input->AppendText("x");  // no focus: no typing
    EXPECT_EQ(ends.size(), 1u);

    GameObject* language = GameObject::Create("Language");
    auto* caption = GameObject::Create("Caption", language)->AddComponent<Label>();
    auto* dropdown = language->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    std::vector<int> picks;
    dropdown->onValueChanged.AddListener([&](int i) { picks.push_back(i); });
    dropdown->AddOptions({"English", "Myanmar"});
    // Adding the first options selects index 0 and updates the caption, but raises no change
    // event, as the single pick at the end shows.
    EXPECT_EQ(caption->text, "English");
    dropdown->ChooseOption(1);  // closed: nothing chosen
    dropdown->Show();
    // Index 7 is past the two options and is brought down to the last, 1. Choosing also closes the
    // list.
    dropdown->ChooseOption(7);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->text, "Myanmar");
    EXPECT_EQ(picks, std::vector<int>{1});
}
