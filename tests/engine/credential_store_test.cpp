/*
 * Checks the file that holds credentials: its permissions, its separation from the preferences,
 * and its recovery from damage. Restart on the engine run stands for a new start of the program,
 * after which values have to come from disk. A sound read leaves a last good copy beside the file;
 * a later start that finds the file damaged moves it aside and continues from that copy, or empty
 * if there is none. What happened is reported through a notice that the caller takes. Credential
 * values must not appear in the log at any point.
 */
#include "engine/platform/credential_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/preferences.h"
#include "tests/support/deep_json.h"
#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Credentials;
using engine::Files;
using engine::Preferences;
using tavik_test::TempDataFolder;
constexpr auto kNoNotice = engine::DamagedFileNotice::None;
constexpr auto kStartedEmpty = engine::DamagedFileNotice::StartedEmpty;

TEST(Credentials, TheFileIsOwnerOnlyAndTheValueStaysOutOfThePreferences) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    const std::string token = "eyJ-secret-access-token";
    Preferences::SetString("Language", "English");
    ASSERT_TRUE(Credentials::Set("AccessToken", token));
    ASSERT_TRUE(Preferences::Save());

    struct stat info {};
    ASSERT_EQ(::stat((folder / "credentials.json").c_str(), &info), 0);
    // The mask removes the file type bits from the mode, leaving the permissions: read and write
    // for the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto preferences = Files::ReadAll(folder / "preferences.json");
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->find(token), std::string::npos);

    run.Restart();
    EXPECT_EQ(Credentials::Get("AccessToken"), token);
    // The token must not have found its way into the preferences after a restart either.
    EXPECT_FALSE(Preferences::HasKey("AccessToken"));

    ASSERT_TRUE(Credentials::Delete("AccessToken"));
    // The restart proves that the deletion reached the file and not just the values in memory.
    run.Restart();
    EXPECT_FALSE(Credentials::Has("AccessToken"));
}

TEST(Credentials, AFileOthersCanReadIsRestrictedWhenOpened) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    std::filesystem::path file = folder / "credentials.json";
    // WriteAll is used here instead of WritePrivate because the test needs a file with open
    // permissions, which the 0644 below then makes certain.
    ASSERT_TRUE(Files::WriteAll(file, R"({"AccessToken": "t"})"));
    ::chmod(file.c_str(), 0644);
    // The first read opens the file, and that is when its permissions are tightened; the value is
    // still accepted.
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
        // Each text gets its own folder and run, so the count of files set aside starts from zero.
        TempDataFolder folder;
        tavik_test::EngineRun run;
        tavik_test::LogCapture log;
        ASSERT_TRUE(Files::WritePrivate(folder / "credentials.json", text));
        // This first access loads the file, so the checks on the set-aside file, the log and the
        // notice have to follow it.
        EXPECT_FALSE(Credentials::Has("AccessToken"));
        EXPECT_EQ(Files::List(folder.path(), "credentials.json.damaged-*").size(), 1u);
        EXPECT_TRUE(log.Contains("the credential file"));
        EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty);
    }
    // A folder in the file's place is set aside the same way.
    TempDataFolder folder;
    tavik_test::EngineRun run;
    std::filesystem::create_directory(folder / "credentials.json");
    EXPECT_FALSE(Credentials::Has("AccessToken"));
    EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty);
    // Setting a value now needs the file's name to be free again, which it is only if the folder
    // was really moved away.
    ASSERT_TRUE(Credentials::Set("AccessToken", "tok"));
    run.Restart();
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok");
}

// The credential file keeps a last good copy like the preference file, and the copy is
// as private as the file.
TEST(Credentials, ADamagedFileStartsFromItsLastGoodCopyWhichOnlyTheOwnerReads) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    ASSERT_TRUE(Credentials::Set("AccessToken", "secret-5d1"));
    // Set alone is not enough for this test: the restart forces a read from disk, and that read
    // makes the copy.
    run.Restart();
    EXPECT_EQ(Credentials::Get("AccessToken"), "secret-5d1");  // read sound: the copy is made
    const std::filesystem::path file = folder / "credentials.json";
    const std::filesystem::path copy = folder / "credentials.json.last-good";
    struct stat info {};
    ASSERT_EQ(::stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The text breaks off inside the string, as a half-finished write would leave it.
    ASSERT_TRUE(Files::WritePrivate(file, R"({"AccessToken": "t)"));
    run.Restart();
    tavik_test::LogCapture log;
    EXPECT_EQ(Credentials::Get("AccessToken"), "secret-5d1");
    EXPECT_TRUE(log.Contains("starting from its last good copy"));
    EXPECT_FALSE(log.Contains("secret-5d1"));
    EXPECT_EQ(engine::TakeDamagedFileNotice(), engine::DamagedFileNotice::StartedFromLastGood);
    // Taking the notice also clears it, so a second call reports nothing.
    EXPECT_EQ(engine::TakeDamagedFileNotice(), kNoNotice);
    EXPECT_EQ(Files::List(folder.path(), "credentials.json.damaged-*").size(), 1u);
    // The restored file must be private again, not just the copy it came from.
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// When two stores are found damaged, the notice is the worse of the two.
TEST(Credentials, TheNoticeOfTwoDamagedStoresIsTheWorse) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    ASSERT_TRUE(Credentials::Set("AccessToken", "tok"));
    run.Restart();
    // This read creates the credentials' last good copy; the preferences are not read here and so
    // have none.
    EXPECT_TRUE(Credentials::Has("AccessToken"));
    ASSERT_TRUE(Files::WritePrivate(folder / "credentials.json", "{"));
    ASSERT_TRUE(Files::WriteAll(folder / "preferences.json", "{"));
    run.Restart();
    EXPECT_FALSE(Preferences::HasKey("A"));        // no copy: empty
    EXPECT_TRUE(Credentials::Has("AccessToken"));  // from its copy
    // One store recovered from its copy and the other started empty; starting empty loses more, so
    // it outranks the recovery.
    EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty);
}

// A credential that is not a text is dropped (its value never logged); the others stay.
TEST(Credentials, AValueThatIsNotATextIsDroppedAndTheRestIsKept) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    ASSERT_TRUE(Files::WritePrivate(folder / "credentials.json",
                                    R"({"Other": 918273645, "AccessToken": "tok"})"));
    EXPECT_EQ(Credentials::Get("AccessToken"), "tok");
    EXPECT_FALSE(Credentials::Has("Other"));
    EXPECT_TRUE(log.Contains("dropped the value of \"Other\""));
    EXPECT_FALSE(log.Contains("918273645"));
    // One unusable value does not make the file damaged: it parsed as JSON, so nothing is set
    // aside.
    EXPECT_TRUE(Files::List(folder.path(), "credentials.json.damaged-*").empty());
}

}  // namespace
