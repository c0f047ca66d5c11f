// The platform's state (the data folder, the stores, the device record, the push
// stand-in, the write fault hook, the damaged-file notice, the log capture) belongs to
// the engine that runs: two engines made in turn do not see each other's.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/preferences.h"
#include "engine/platform/push.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Credentials;
using engine::DataFolder;
using engine::Device;
using engine::Files;
using engine::Preferences;
using engine::Push;
constexpr const char* kAccount = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(PlatformState, EachEngineStartsCleanInItsOwnDataFolder) {
    tavik_test::TempDataFolder first;
    tavik_test::TempDataFolder given;  // made last: the folder given outside any engine
    std::string firstId;
    ASSERT_TRUE(Files::WritePrivate(first / "credentials.json", "{"));  // found damaged
    {
        engine::Engine one;
        DataFolder::SetRoot(first.path());
        Preferences::SetString("Language", "English");
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetInt("Unsaved", 1);
        ASSERT_TRUE(Credentials::Set("AccessToken", "tok-1"));
        firstId = Device::DeviceUniqueIdentifier();
        Device::SetQualityLevel(1);
        ASSERT_TRUE(Push::Initialise(kAccount));
        engine::Log::Warning("a line of the first engine");
        Files::SetWriteFaultHook([](engine::WriteStage) { return false; });
    }

    engine::Engine two;
    EXPECT_EQ(DataFolder::Root(), given.path()) << "not the folder the first engine chose";
    EXPECT_FALSE(Preferences::HasKey("Language"));
    EXPECT_FALSE(Credentials::Has("AccessToken"));
    EXPECT_EQ(engine::TakeDamagedFileNotice(), engine::DamagedFileNotice::None);
    EXPECT_NE(Device::DeviceUniqueIdentifier(), firstId);
    EXPECT_EQ(Device::QualityLevel(), 3);
    EXPECT_FALSE(Push::IsInitialised());
    EXPECT_FALSE(engine::Log::Contains("a line of the first engine"));
    // Writes go through: the first engine's fault hook is gone with it.
    Preferences::SetString("Language", "Myanmar");
    EXPECT_TRUE(Preferences::Save());
    EXPECT_TRUE(Credentials::Set("AccessToken", "tok-2"));

    // The first folder holds what the first engine saved, and nothing it did not.
    DataFolder::SetRoot(first.path());
    EXPECT_EQ(Preferences::GetString("Language"), "English");
    EXPECT_FALSE(Preferences::HasKey("Unsaved"));
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok-1");
    EXPECT_EQ(Device::DeviceUniqueIdentifier(), firstId);
    DataFolder::SetRoot({});
    EXPECT_EQ(DataFolder::Root(), given.path());
    EXPECT_EQ(Preferences::GetString("Language"), "Myanmar");
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok-2");
}

}  // namespace
