/*
 * Checks what a label shows as the language changes, and what a toggle in a group reports to its
 * listener. The text tests drive a FontSelector either directly or through the localisation's
 * change of language, then read the text, font and size of its label. The toggle tests switch one
 * of two grouped toggles and read the calls their receiver recorded, in order. Some state is
 * global and outlives a single call: the current language, the legacy font flag and the click lock
 * canButtonClick.
 */
#include <gtest/gtest.h>

#include "engine/media/audio.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_toggle.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_font_manager.h"
#include "shell/widgets/ui_toggle_button.h"
#include "tests/shell/box_scene.h"

using namespace shell;

namespace {

using box_test::Recorder;

struct TextComponent : box_test::BoxScene {
    FontSelector* text = nullptr;
    UI_FontManager* fonts = nullptr;

    void SetUp() override {
        Load([this] {
            text = box_builders::Text("Label", canvas, {0, 0, 400, 100}, "ID_Warning", 40);
        });
        fonts = UI_FontManager::instance();
        // Set after the scene has loaded, so a label takes one of these names when its font is
        // next activated. The names all differ, so a wrong choice shows up in the comparison.
        fonts->fontUnicode = "NotoSans";
        fonts->fontMyanmar = "MyanmarPresentation";
        fonts->fontKaren = "KarenFont";
        fonts->fontShan = "ShanFont";
        fonts->fontKachin = "KachinFont";
    }
    engine::Label& label() { return *text->txtFont; }
};

// Both conditions have to hold: the current language is Myanmar and the caller asked for the digit
// rule. Only the first case has both, and there 1 and 0 become U+1041 and U+1040.
TEST_F(TextComponent, DigitsBecomeMyanmarDigitsOnlyWhileTheLanguageIsMyanmar) {
    const std::string myanmarTen = "\u1041\u1040";
    const struct {
        ELanguage language;
        bool bForceNumber;
        std::string shown;
    } cases[] = {{ELanguage::Myanmar, true, myanmarTen},
                 {ELanguage::Myanmar, false, "10"},
                 {ELanguage::English, true, "10"},
                 {ELanguage::English, false, "10"}};
    for (const auto& c : cases) {
        // The language comes first, since SetText renders at once. ELanguage::None names no
        // language of its own, so the current one decides.
        localisation->ChangeLanguage(c.language);
        text->SetText("10", false, ELanguage::None, c.bForceNumber);
        EXPECT_EQ(label().text, c.shown) << ToString(c.language) << " " << c.bForceNumber;
    }
}

TEST_F(TextComponent, AChangeOfLanguageRendersATextWithTheDigitRuleItWasSetWith) {
    // An identifier (set without the digit rule) never takes Myanmar digits, whichever
    // language it was set in and however often the language changes after.
    const struct {
        const char* text;
        bool bForceNumber;
        std::string inMyanmar;
    } cases[] = {{"ab9354e2", false, "ab9354e2"}, {"3/7", true, "\u1043/\u1047"}};
    for (const auto& c : cases) {
        // Set in Myanmar, "3/7" is first shown with Myanmar digits and must read "3/7" again in
        // English. That works only if the text as given is kept along with its rule, not the
        // converted one. The slash is no digit and stays.
        for (ELanguage setIn : {ELanguage::English, ELanguage::Myanmar}) {
            localisation->ChangeLanguage(setIn);
            text->SetText(c.text, false, ELanguage::None, c.bForceNumber);
            localisation->ChangeLanguage(ELanguage::English);
            EXPECT_EQ(label().text, c.text) << c.text;
            localisation->ChangeLanguage(ELanguage::Myanmar);
            EXPECT_EQ(label().text, c.inMyanmar) << c.text << " set in " << ToString(setIn);
        }
    }
}

TEST_F(TextComponent, EachLanguageGetsTheFontOfItsScriptAtTheOriginalSize) {
    const struct {
        ELanguage language;
        const char* font;
    } cases[] = {
        {ELanguage::English, "NotoSans"},          {ELanguage::Myanmar, "MyanmarPresentation"},
        {ELanguage::Karen, "KarenFont"},           {ELanguage::Shan, "ShanFont"},
        {ELanguage::TaAng, "MyanmarPresentation"}, {ELanguage::Kachin, "NotoSans"},
        {ELanguage::Myanmar_Zawgyi, "NotoSans"}};
    for (const auto& c : cases) {
        // Set again for every case, so a size of 40 afterwards shows that ActivateFont put back
        // the size the label was built with. Ta'ang shares Myanmar's font but not its exception
        // for the size.
        label().fontSize = 13;  // a size someone else set
        text->ActivateFont(c.language);
        EXPECT_EQ(label().font, c.font) << ToString(c.language);
        // Myanmar keeps the label's size unless the legacy font is in use.
        EXPECT_EQ(label().fontSize, c.language == ELanguage::Myanmar ? 13.0f : 40.0f)
            << ToString(c.language);
    }
}

TEST_F(TextComponent, TheLegacyFontEnlargesMyanmarAndKeepsAsciiDigits) {
    // A static flag that other tests would see too. The checks below don't stop the test on
    // failure, so the last line, which clears it, is reached either way.
    GlobalVariables::bUseWinMyanmarFont = true;
    text->ActivateFont(ELanguage::Myanmar);
    // The original size of 40 enlarged by a fifth: 40 * 1.2 = 48.
    EXPECT_EQ(label().fontSize, 48.0f);
    localisation->ChangeLanguage(ELanguage::Myanmar);
    text->SetText("Error", false, ELanguage::None, true);
    EXPECT_EQ(label().text, "r&Sdyg");
    GlobalVariables::bUseWinMyanmarFont = false;
}

TEST_F(TextComponent, ATextRendersAgainOnOnLanguageChanged) {
    // Gives the label time to render its identifier for the first time.
    driver.RunFor(0.3);
    EXPECT_EQ(label().text, "Warning");
    EXPECT_EQ(label().textId, "ID_Warning");
    localisation->ChangeLanguage(ELanguage::Myanmar);
    EXPECT_EQ(label().text, localisation->GetText("ID_Warning", ELanguage::Myanmar));
    // Rules out that the lookup fell back to the English text, which the comparison above would
    // not notice.
    EXPECT_NE(label().text, "Warning");
    EXPECT_EQ(label().font, "MyanmarPresentation");
    text->SetText("ID_Count", true, ELanguage::None, true);
    // The digit rule also applies to a text found by its identifier: the 10 in the looked-up text
    // is shown as U+1041 U+1040. In English the same identifier gives "Count 10" again.
    EXPECT_NE(label().text.find("\u1041\u1040"), std::string::npos);
    localisation->ChangeLanguage(ELanguage::English);
    EXPECT_EQ(label().text, "Count 10");
    EXPECT_EQ(label().font, "NotoSans");
}

TEST_F(TextComponent, AnIdNoTableHoldsShowsTheIdAndAnEmptyIdAnEmptyLabel) {
    text->SetText("ID_Nowhere", true, ELanguage::None, true);
    EXPECT_EQ(label().text, "ID_Nowhere");
    text->strID.clear();
    // Text that no identifier accounts for. Switching the object off must clear it, and switching
    // it on again must not bring it back.
    label().text = "left over";
    text->gameObject()->SetActive(false);
    EXPECT_EQ(label().text, "");
    text->gameObject()->SetActive(true);
    EXPECT_EQ(label().text, "");
}

// Does without the fixture, because the box scene brings a font manager along. With none to ask,
// ActivateFont must leave the scene's font in place and log the miss.
TEST(TextsWithoutFontManager, TheMissIsLoggedAndTheFontIsLeftAlone) {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    FontSelector* text = nullptr;
    driver.RegisterScene("Menu", [&](engine::Scene&) {
        text = box_builders::Text("Label", nullptr, {0, 0, 10, 10}, "", 40);
        text->GetComponent<engine::Label>()->font = "SceneFont";
    });
    driver.LoadScene("Menu");
    text->ActivateFont(ELanguage::Karen);
    EXPECT_EQ(text->txtFont->font, "SceneFont");
    EXPECT_TRUE(log.Contains("Could not locate an UI_FontManager object."));
}

struct Toggles : box_test::BoxScene {
    UI_ToggleButton* myanmar = nullptr;
    UI_ToggleButton* english = nullptr;
    Recorder* receiver = nullptr;

    // The Toggle is added before the UI_ToggleButton that works it and reaches it as btnMain. Both
    // toggles get the same group, so turning one on turns the other off.
    static UI_ToggleButton* MakeToggle(const char* name, engine::GameObject* parent,
                                       engine::ToggleGroup* group) {
        engine::GameObject* object = box_builders::Placed(name, parent, {0, 0, 100, 100});
        object->AddComponent<engine::Image>();
        object->AddComponent<engine::Toggle>()->SetGroup(group);
        return object->AddComponent<UI_ToggleButton>();
    }
    void SetUp() override {
        Load([this] {
            engine::GameObject* panel = box_builders::FillParent("Languages", canvas);
            auto* group = panel->AddComponent<engine::ToggleGroup>();
            myanmar = MakeToggle("Myanmar", panel, group);
            english = MakeToggle("English", panel, group);
            receiver = panel->AddComponent<Recorder>(
                std::vector<std::string>{"onMyanmar", "onEnglish", "offMyanmar", "offEnglish"});
        });
        myanmar->AddEventListener(receiver->gameObject(), "onMyanmar", "offMyanmar");
        english->AddEventListener(receiver->gameObject(), "onEnglish", "offEnglish");
        // Turning the first toggle on at the start may send calls and close the lock. Half a
        // second outlasts the 0.2 s lock, and the list is then emptied so that the tests count
        // their own calls alone.
        driver.RunFor(0.5);
        receiver->calls.clear();
    }
};

TEST_F(Toggles, TurningOneOnInAGroupSendsOffToTheOtherThenOnAndLocksFor0point2Seconds) {
    ASSERT_TRUE(myanmar->IsOn());  // the group turned its first toggle on
    // The group switches the other toggle off before this one reports, hence the order: off with
    // false, then on with true. The lock closed by the second call must not swallow the first.
    english->ToggleOnOff(true);
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(receiver->calls[0].first, "offMyanmar");
    // The fallback is true here, so false can only come from the value that was sent.
    EXPECT_FALSE(receiver->calls[0].second.AsBool(true));
    EXPECT_EQ(receiver->calls[1].first, "onEnglish");
    EXPECT_TRUE(receiver->calls[1].second.AsBool());
    EXPECT_FALSE(GlobalVariables::canButtonClick);
    driver.RunFor(0.25);
    EXPECT_TRUE(GlobalVariables::canButtonClick);
}

TEST_F(Toggles, AToggleSwitchedWhileTheLockIsClosedChangesButSendsNothing) {
    // The lock holds back the messages, not the switch: the group still moves from one toggle to
    // the other while the receiver hears nothing.
    GlobalVariables::canButtonClick = false;
    english->ToggleOnOff(true);
    EXPECT_TRUE(english->IsOn());
    EXPECT_FALSE(myanmar->IsOn());
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(Toggles, TurnedOffItSendsTheSecondHandlerAndLeavesTheLockOpen) {
    engine::Toggle* control = myanmar->btnMain.get();
    // A group normally keeps one toggle on and would refuse to let its last one go off.
    control->group()->allowSwitchOff = true;
    myanmar->ToggleOnOff(false);
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0].first, "offMyanmar");
    // Unlike turning on, turning off leaves the shared lock open, so other buttons can be clicked
    // straight away.
    EXPECT_TRUE(GlobalVariables::canButtonClick);
    // Its own lock: a second change within 0.2 s is not sent.
    myanmar->ToggleOnOff(true);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

}  // namespace
