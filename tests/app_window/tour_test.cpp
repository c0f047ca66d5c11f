// Not part of the test run: a picture of every screen in both languages, for a person to
// look the application over (build/test/tests/screenshots/tour/). Run it with
// --gtest_also_run_disabled_tests --gtest_filter='*Tour*'.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/window_front_end.h"
#include "tests/app_window/screenshot.h"
#include "tests/support/virtual_display.h"
#include "tests/support/window_tour.h"

namespace {

using namespace shell;

TEST(WindowTour, DISABLED_EveryScreenInBothLanguages) {
    tavik_test::VirtualDisplay display;
    ASSERT_FALSE(display.name().empty());
    for (const auto& [language, suffix] :
         {std::pair{ELanguage::English, "english"}, std::pair{ELanguage::Myanmar, "myanmar"}}) {
        for (const tavik_test::TourStop& stop : tavik_test::TourStops()) {
            tavik_test::TourRun run(stop, language);
            app::WindowOptions look;
            look.assets = app::FindAssets(std::nullopt);
            look.width = 960;
            look.height = 540;
            look.softwareRenderer = true;
            app::WindowFrontEnd window(run.application->driver().engine(), look);
            std::string error;
            ASSERT_TRUE(window.Open(&error)) << error;
            run.Reach(stop, [&] { window.HandleEvents(); });
            window.Paint(true);
            tavik_test::WritePng(tavik_test::ScreenshotFolder() / "tour" /
                                     (std::string(stop.name) + "_" + suffix + ".png"),
                                 window.Capture());
        }
    }
}

}  // namespace
