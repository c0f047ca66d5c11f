// The application holds taps back on purpose for a while (the main menu's first showing,
// a lesson menu's opening, a button just enabled); a person sees which controls wait: the
// console marks them and the window dims them, until the lock opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console_front_end.h"
#include "app/headless_app.h"
#include "app/scene_drawing.h"
#include "lessons/lesson_menu.h"
#include "shell/screens/my_main_menu.h"
#include "shell/state/player_profile.h"
#include "shell/widgets/ui_button.h"
#include "tests/support/main_menu_fixture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

struct TapLocks : tavik_test::AtTheMainMenu {
    struct Expected {
        std::string textId;
        bool waiting;
    };
    // Each control is seen, takes taps, and waits as expected: in the view, in the
    // console's text and in the window's drawing.
    void ExpectWaiting(const std::vector<Expected>& table, const std::string& when) {
        const app::ScreenView view = app::ControlNumbers::Numbered(application.View());
        const std::string text = app::ConsoleFrontEnd::Render(view);
        for (const Expected& c : table) {
            const app::ViewItem* item = view.FindByTextId(c.textId);
            ASSERT_NE(item, nullptr) << c.textId << " " << when;
            EXPECT_TRUE(item->takesTaps) << c.textId << " " << when;
            EXPECT_EQ(item->waiting, c.waiting) << c.textId << " " << when;
            const std::string line = "[" + std::to_string(item->number) + "] (wait) " + item->text;
            EXPECT_EQ(text.find(line) != std::string::npos, c.waiting)
                << c.textId << " " << when << "\n"
                << text;
        }
        bool dimmed = false;
        for (const app::DrawItem& item : app::ReadDrawing(application.driver().scene()))
            dimmed = dimmed || item.waiting;
        bool anyWaits = false;
        for (const Expected& c : table)
            anyWaits = anyWaits || c.waiting;
        EXPECT_EQ(dimmed, anyWaits) << when;
    }
};

TEST_F(TapLocks, TheMainMenusFirstShowingMarksTheButtonsThatOpenScreensUntilItsLockOpens) {
    // The cut-scene has brought the buttons in by now; the lock holds for 7 s.
    application.RunFor(MyMainMenu::kIntroBlockSeconds - 2);
    ExpectWaiting({{"ID_MenuThreats", true},
                   {"ID_MenuNews", true},
                   {"ID_MenuSettings", true},
                   {"ID_MenuIntroGame", false},
                   {"ID_MenuQuit", false}},
                  "during the first showing");
    application.RunFor(2.5);
    ExpectWaiting({{"ID_MenuThreats", false}, {"ID_MenuNews", false}, {"ID_MenuQuit", false}},
                  "after the lock");
}

TEST_F(TapLocks, ALessonMenusOpeningMarksItsVideosAndAJustEnabledButtonWaitsItsMoment) {
    application.RunFor(MyMainMenu::kIntroBlockSeconds + 0.5);
    ASSERT_TRUE(application.TapText("ID_MenuThreats"));
    ASSERT_TRUE(application.RunUntilScreen("ThreatsMenu"));
    application.RunFor(0.3);
    ExpectWaiting({{"ID_ThreatsUXO", true}, {"ID_Exam", true}}, "just opened");
    application.RunFor(UI_Button::kEnableLockSeconds);
    // The threats exam does not wait for the opening block; the videos do.
    ExpectWaiting({{"ID_ThreatsUXO", true}, {"ID_Exam", false}}, "during the block");
    application.RunFor(lessons::LessonMenu::kBlockSeconds);
    ExpectWaiting({{"ID_ThreatsUXO", false}, {"ID_Exam", false}}, "after the block");
}

}  // namespace
