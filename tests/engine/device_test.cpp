#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Device;
using engine::Files;
using tavik_test::TempDataFolder;

TEST(Device, TheInstallationIdIsMadeOnceAndKeptAcrossRestarts) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    std::string id = Device::DeviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);

    run.Restart();
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);
    // Clearing the preferences is no new installation.
    engine::Preferences::DeleteAll();
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), id);

    TempDataFolder other;
    EXPECT_NE(Device::DeviceUniqueIdentifier(), id);
}

TEST(Device, AnUnreadableStoredIdIsKeptAsideAndReplaced) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    ASSERT_TRUE(Files::WriteAll(folder / "installation-id", "not an id"));
    std::string id = Device::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Files::ReadAll(folder / "installation-id"), id + "\n");
    EXPECT_EQ(Files::List(folder.path(), "installation-id.damaged-*").size(), 1u);
    EXPECT_TRUE(log.Contains("installation id was unreadable"));
}

TEST(Device, DisplaySettingsStartAtTheirDefaultsAndFollowTheirSetters) {
    tavik_test::EngineRun run;
    EXPECT_EQ(Device::CurrentResolution().width, 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
    EXPECT_EQ(Device::QualityLevel(), 3);
    EXPECT_EQ(Device::TargetFrameRate(), Device::kPlatformDefaultFrameRate);
    EXPECT_EQ(Device::EffectiveFrameRate(), 60);
    EXPECT_EQ(Device::SleepTimeout(), Device::kSystemSetting);
    EXPECT_FALSE(Device::RunInBackground());

    Device::SetDisplay({1300, 800});
    Device::SetResolution(910, 560, true);
    Device::SetResolution(0, 560, true);  // ignored
    Device::SetQualityLevel(1, true);
    Device::SetTargetFrameRate(30);
    Device::SetSleepTimeout(Device::kNeverSleep);
    Device::SetRunInBackground(true);
    EXPECT_EQ(Device::CurrentResolution().width, 1300);  // the display keeps its size
    EXPECT_EQ(Device::ScreenWidth(), 910);
    EXPECT_EQ(Device::ScreenHeight(), 560);
    EXPECT_EQ(Device::QualityLevel(), 1);
    EXPECT_EQ(Device::EffectiveFrameRate(), 30);
    EXPECT_EQ(Device::SleepTimeout(), Device::kNeverSleep);
    EXPECT_TRUE(Device::RunInBackground());

    // The next engine starts from the defaults again.
    run.Restart();
    EXPECT_EQ(Device::CurrentResolution().width, 1920);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::QualityLevel(), 3);
    EXPECT_EQ(Device::TargetFrameRate(), Device::kPlatformDefaultFrameRate);
    EXPECT_EQ(Device::SleepTimeout(), Device::kSystemSetting);
    EXPECT_FALSE(Device::RunInBackground());
}

TEST(Device, LinksVibrationAndQuitAreLoggedAndQuitReachesTheLoop) {
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    Device::OpenURL("https://example.org/privacy?user=42");
    EXPECT_TRUE(log.Contains("Open link: https://example.org/privacy"));
    EXPECT_FALSE(log.Contains("user=42"));
    Device::Vibrate();
    EXPECT_TRUE(log.Contains("Vibrate"));

    int quits = 0;
    Device::SetQuitHandler([&] { ++quits; });
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(log.Contains("Application quit requested"));

    // The next engine has neither the request nor the handler.
    run.Restart();
    EXPECT_FALSE(Device::QuitRequested());
    Device::Quit();
    EXPECT_EQ(quits, 1);
}

}  // namespace
