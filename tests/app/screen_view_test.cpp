#include "app/screen_view.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/application.h"
#include "app/console_front_end.h"
#include "app/headless_app.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/ui_graphic.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_utility.h"
#include "shell/boxes/box_builders.h"
#include "shell/state/localisation.h"
#include "shell/widgets/font_selector.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// Children read these texts: each Myanmar text of both tables must come back from the
// presentation encoding exactly as written.
TEST(ReadableText, EveryMyanmarTextOfTheTablesComesBackFromItsShapedForm) {
    const app::TextTables tables = app::LoadTextTables(app::FindAssets(std::nullopt));
    ASSERT_TRUE(tables.application && tables.platform);
    int checked = 0;
    for (const auto& text : {*tables.application, *tables.platform}) {
        const auto table = Orvanta::OV_Utility::LoadJObject(text);
        for (const auto& row : Orvanta::OV_Utility::ParseArray(table, "Sheet1")) {
            const std::string id = Orvanta::OV_Utility::ParseString(row, "ID", false);
            const std::string english = Orvanta::OV_Utility::ParseString(row, "EN", false);
            const std::string myanmar = Orvanta::OV_Utility::ParseString(row, "UNICODE", false);
            EXPECT_FALSE(english.empty()) << id;
            EXPECT_FALSE(myanmar.empty()) << id;
            const std::string shaped = Quenlith::Ventext::Ventext::processText(
                std::string_view(myanmar), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
            EXPECT_EQ(app::ReadableText(shaped), myanmar) << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_EQ(app::ReadableText("plain text"), "plain text");
    // A vowel under a letter closed by an asat (news and names bring such words).
    for (const std::string word : {"ကျွန်ုပ်", "ကန့်လန့်ဖြတ်"}) {
        EXPECT_EQ(
            app::ReadableText(Quenlith::Ventext::Ventext::processText(
                std::string_view(word), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false)),
            word);
    }
}

TEST(TextTables, HoldEveryTextIdTheScenesShow) {
    tavik_test::TempDataFolder folder;
    app::HeadlessApp application;
    application.Start();
    ASSERT_TRUE(application.RunUntilScreen("IntroMenu"));
    const auto& scene = application.driver().scene();
    Localisation* localisation = Localisation::instance();
    ASSERT_NE(localisation, nullptr);
    int texts = 0;
    for (FontSelector* text : scene.FindObjectsOfType<FontSelector>(true)) {
        if (text->strID.empty())
            continue;  // a box's text, set when it is shown
        EXPECT_TRUE(localisation->stringIDMap.contains(text->strID))
            << text->gameObject()->Path() << " shows " << text->strID;
        ++texts;
    }
    EXPECT_GT(texts, 13);
}

}  // namespace

TEST(ConsoleView, AnOpenVideoShowsAsItsPathWithABarOfTenSteps) {
    app::ScreenView view;
    view.screen = "ThreatsMenu";
    view.videos = {{"Videos/Threats/Intro.mp4", 0.46f, true}, {"Videos/Other.mp4", 1.0f, false}};
    const std::string text = app::ConsoleFrontEnd::Render(view);
    EXPECT_NE(text.find("  > Videos/Threats/Intro.mp4 [####......]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  || Videos/Other.mp4 [##########]\n"), std::string::npos) << text;
}

TEST(ReadScreen, ALabelScaledDownToNothingIsNotSeen) {
    engine::HeadlessDriver driver;
    driver.RegisterScene("View", [](engine::Scene&) {
        engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
        for (const char* name : {"Shown", "Shrunk"}) {
            auto* label = box_builders::Placed(name, canvas, {100, 100, 300, 80})
                              ->AddComponent<engine::Label>();
            label->text = name;
        }
        canvas->FindChild("Shrunk")->transform().localScale = {0, 0, 0};
    });
    driver.LoadScene("View");
    driver.Tick();
    const app::ScreenView view = app::ReadScreen(driver.scene());
    ASSERT_EQ(view.items.size(), 1u);
    EXPECT_EQ(view.items[0].text, "Shown");
}
