// A message box as the console front end shows it: its title, text and buttons drawn
// over the screen, and a tap on a button answering the caller.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/console_front_end.h"
#include "app/screen_view.h"
#include "engine/ui/headless_driver.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/state/localisation.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// The caller of the prompt: keeps the answers it gets.
struct Caller : engine::Component {
    // Handler name and code of each answer, in the order they came, so a test can also see an
    // answer given twice.
    std::vector<std::pair<std::string, int>> answers;
    Caller() {
        // One lambda serves both names. It copies the pointer `handler`, which points to a string
        // literal and so stays valid after the loop.
        for (const char* handler : {"onMessageBoxOKClicked", "onMessageBoxCancelledClicked"})
            RegisterHandler(handler, [this, handler](const engine::Value& code) {
                answers.emplace_back(handler, code.AsInt());
            });
    }
};

// Builds a small scene of its own instead of starting the whole application: a canvas with the
// texts, one screen that holds the caller, and the popup boxes. The driver is declared after the
// folder and the log, so it is destroyed before them.
struct MessageBoxOnScreen : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    // Owned by the scene. It stays null until the scene's builder has run.
    Caller* caller = nullptr;

    void SetUp() override {
        const app::TextTables tables = app::LoadTextTables(app::FindAssets(std::nullopt));
        // The builder holds `tables` by reference, and that is a local of SetUp, so the scene has
        // to be built before SetUp returns and must not be loaded again from a test.
        driver.RegisterScene("Menu", [&](engine::Scene&) {
            engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
            auto* localisation =
                engine::GameObject::Create("Localisation", canvas)->AddComponent<Localisation>();
            localisation->LanguageConfig = tables.application;
            localisation->OrvantaConfig = tables.platform;
            // The tests compare the shown words with English ones, such as "Warning" for
            // ID_Warning.
            localisation->defaultLanguage = ELanguage::English;
            engine::GameObject* screen = box_builders::FillParent("MainMenu", canvas);
            box_builders::Text("Title", screen, {160, 880, 1600, 140}, "ID_MainMenuTitle");
            caller = screen->AddComponent<Caller>();
            box_builders::BuildPopupBoxes(canvas);
        });
        driver.LoadScene("Menu");
        driver.RunFor(1.0);
    }
    app::ScreenView View() { return app::ReadScreen(driver.scene()); }
};

TEST_F(MessageBoxOnScreen, ShowsTitleTextAndButtonsAndAnswersATap) {
    // The 1 is the caller's own code. It comes back with the answer, so a caller with several
    // prompts can tell which one was answered.
    UI_MessageBox::instance()->Show(caller->gameObject(), "ID_Warning", "ID_QuitMessage",
                                    MessageBoxType::OK_CANCEL, 1, true);
    driver.RunFor(1.0);
    // Kept in a local because the item pointers taken from it are used up to the tap.
    const app::ScreenView view = View();
    const app::ViewItem* title = view.FindByTextId("ID_Warning");
    const app::ViewItem* text = view.FindByTextId("ID_QuitMessage");
    const app::ViewItem* ok = view.FindByTextId("ID_OK");
    const app::ViewItem* cancel = view.FindByTextId("ID_Cancel");
    // The pointers are dereferenced below, so the test stops here if one is missing and prints the
    // screen as drawn.
    ASSERT_TRUE(title && text && ok && cancel) << app::ConsoleFrontEnd::Render(view);
    EXPECT_EQ(title->text, "Warning");
    EXPECT_EQ(text->text, "Do you want to quit the app?");
    EXPECT_TRUE(ok->isButton);
    EXPECT_TRUE(cancel->isButton);
    // The box covers the screen beneath: only the box is drawn and numbered.
    EXPECT_EQ(view.FindByTextId("ID_MainMenuTitle"), nullptr);
    EXPECT_EQ(view.Buttons().size(), 2u);
    const std::string drawn = app::ConsoleFrontEnd::Render(view);
    EXPECT_NE(drawn.find("Do you want to quit the app?"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("OK"), std::string::npos) << drawn;

    driver.TapAt(ok->tapPoint);
    driver.RunFor(1.0);
    // Checked before the entry is read, and it also shows that one tap gives one answer.
    ASSERT_EQ(caller->answers.size(), 1u);
    EXPECT_EQ(caller->answers[0].first, "onMessageBoxOKClicked");
    EXPECT_EQ(caller->answers[0].second, 1);
    // Put away: the screen shows again.
    EXPECT_NE(View().FindByTextId("ID_MainMenuTitle"), nullptr);
    EXPECT_EQ(View().FindByTextId("ID_Warning"), nullptr);
}

// The back key reaches the caller as a cancel, with the same code (here 2) that a tap on the
// cancel button would have to carry.
TEST_F(MessageBoxOnScreen, TheBackKeyCancelsTheShowingBox) {
    UI_MessageBox::instance()->Show(caller->gameObject(), "ID_Confirm", "ID_ConfirmReset",
                                    MessageBoxType::OK_CANCEL, 2, true);
    driver.RunFor(1.0);
    driver.PressBack();
    driver.RunFor(1.0);
    ASSERT_EQ(caller->answers.size(), 1u);
    EXPECT_EQ(caller->answers[0].first, "onMessageBoxCancelledClicked");
    EXPECT_EQ(caller->answers[0].second, 2);
}

}  // namespace
