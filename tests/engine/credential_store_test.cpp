#include "engine/platform/credential_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/preferences.h"
#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Credentials;
using engine::Files;
using engine::Preferences;
using tavik_test::TempDataFolder;

TEST(Credentials, TheFileIsOwnerOnlyAndTheValueStaysOutOfThePreferences) {
    TempDataFolder folder;
    const std::string token = "eyJ-secret-access-token";
    Preferences::SetString("Language", "English");
    ASSERT_TRUE(Credentials::Set("AccessToken", token));
    ASSERT_TRUE(Preferences::Save());

    struct stat info {};
    ASSERT_EQ(::stat((folder / "credentials.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto preferences = Files::ReadAll(folder / "preferences.json");
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->find(token), std::string::npos);

    TempDataFolder::Reopen();
    EXPECT_EQ(Credentials::Get("AccessToken"), token);
    EXPECT_FALSE(Preferences::HasKey("AccessToken"));

    ASSERT_TRUE(Credentials::Delete("AccessToken"));
    TempDataFolder::Reopen();
    EXPECT_FALSE(Credentials::Has("AccessToken"));
}

TEST(Credentials, AFileOthersCanReadIsRestrictedWhenOpened) {
    TempDataFolder folder;
    tavik_test::LogCapture log;
    std::filesystem::path file = folder / "credentials.json";
    ASSERT_TRUE(Files::WriteAll(file, R"({"AccessToken": "t"})"));
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(Credentials::Get("AccessToken"), "t");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.Contains("restricted it to its owner"));
}

TEST(Credentials, ADamagedFileIsKeptAside) {
    const std::string damaged[] = {
        R"({"AccessToken": "to)",
        tavik_test::DeepMember("AccessToken"),  // 100,000 deep: refused, no stack overflow
    };
    for (const std::string& text : damaged) {
        TempDataFolder folder;
        tavik_test::LogCapture log;
        ASSERT_TRUE(Files::WritePrivate(folder / "credentials.json", text));
        EXPECT_FALSE(Credentials::Has("AccessToken"));
        EXPECT_EQ(Files::List(folder.path(), "credentials.json.damaged-*").size(), 1u);
        EXPECT_TRUE(log.Contains("the credential file"));
        EXPECT_TRUE(engine::TakeDamagedFileNotice());
    }
    // A folder in the file's place is set aside the same way.
    TempDataFolder folder;
    std::filesystem::create_directory(folder / "credentials.json");
    EXPECT_FALSE(Credentials::Has("AccessToken"));
    EXPECT_TRUE(engine::TakeDamagedFileNotice());
    ASSERT_TRUE(Credentials::Set("AccessToken", "tok"));
    TempDataFolder::Reopen();
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok");
}

// A credential that is not a text is dropped (its value never logged); the others stay.
TEST(Credentials, AValueThatIsNotATextIsDroppedAndTheRestIsKept) {
    TempDataFolder folder;
    tavik_test::LogCapture log;
    ASSERT_TRUE(Files::WritePrivate(folder / "credentials.json",
                                    R"({"Other": 918273645, "AccessToken": "tok"})"));
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok");
    EXPECT_FALSE(Credentials::Has("Other"));
    EXPECT_TRUE(log.Contains("dropped the value of \"Other\""));
    EXPECT_FALSE(log.Contains("918273645"));
    EXPECT_TRUE(Files::List(folder.path(), "credentials.json.damaged-*").empty());
}

}  // namespace
