/*
 * Sends one over-long line and one short line through the log, then checks that the captured lines
 * and the log file agree on where the long one was cut.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

TEST(Log, ALineTooLongKeepsItsStartAtACharacterBoundaryAndSaysHowMuchWasLeftOut) {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture capture;
    const auto path = folder.path() / "log.txt";
    ASSERT_TRUE(engine::Log::SetFile(path.string()));
    engine::Log::SetConsoleEnabled(false);
    // A two-byte character across the limit, then a megabyte more.
    const std::string text =
        std::string(engine::Log::kMaxLineBytes - 1, 'a') + "\xc3\xa9" + std::string(1 << 20, 'b');
    engine::Log::Warning(text);
    engine::Log::Info("short");
    engine::Log::SetFile("");
    // Put back before the assertions, so that an ASSERT_EQ that ends the test early cannot skip
    // it.
    engine::Log::SetConsoleEnabled(true);

    // The limit falls between the two bytes of the character, so both are left out: 2 + 1,048,576
    // gives "1048578 more bytes".
    const std::string expected = std::string(engine::Log::kMaxLineBytes - 1, 'a') + "... (" +
                                 std::to_string((1 << 20) + 2) + " more bytes)";
    const auto lines = engine::Log::Captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, expected);
    EXPECT_EQ(lines[1].text, "short");
    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "[warning] " + expected + "\n[info] short\n");
}

}  // namespace
