#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/preference_key.h"
#include "tests/support/deep_json.h"
#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Credentials;
using engine::DataFolder;
using engine::Files;
using engine::Preferences;
using tavik_test::TempDataFolder;
constexpr auto kNoNotice = engine::DamagedFileNotice::None;
constexpr auto kStartedEmpty = engine::DamagedFileNotice::StartedEmpty;

TEST(Preferences, AFreshStoreGivesTheFallbacks) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    EXPECT_FALSE(Preferences::HasKey("IntroDone"));
    EXPECT_EQ(Preferences::GetInt("IntroDone"), 0);
    EXPECT_EQ(Preferences::GetString("Language"), "");
    EXPECT_EQ(Preferences::GetFloat("VolumeMusic"), 0.0f);
    EXPECT_EQ(Preferences::GetString("Language", "English"), "English");
    EXPECT_TRUE(Preferences::Save());  // nothing to save is no failure
    EXPECT_FALSE(Files::Exists(folder / "preferences.json"));
}

TEST(Preferences, SavedValuesSurviveReopening) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetString("Language", "Myanmar \xe1\x80\x80");
    Preferences::SetInt("IntroDone", 1);
    Preferences::SetInt("Min", std::numeric_limits<std::int32_t>::min());
    Preferences::SetFloat("VolumeMusic", 0.4f);
    Preferences::SetFloat("Tiny", 1e-38f);
    Preferences::SetFloat("Infinite", -std::numeric_limits<float>::infinity());
    Preferences::SetFloat("NotANumber", std::nanf(""));
    ASSERT_TRUE(Preferences::Save());

    run.Restart();
    EXPECT_EQ(Preferences::GetString("Language"), "Myanmar \xe1\x80\x80");
    EXPECT_EQ(Preferences::GetInt("IntroDone"), 1);
    EXPECT_EQ(Preferences::GetInt("Min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Preferences::GetFloat("VolumeMusic"), 0.4f);
    EXPECT_EQ(Preferences::GetFloat("Tiny"), 1e-38f);
    EXPECT_EQ(Preferences::GetFloat("Infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("NotANumber")));
}

TEST(Preferences, UnsavedChangesAreNotOnDisk) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetInt("A", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("A", 2);
    run.Restart();
    EXPECT_EQ(Preferences::GetInt("A"), 1);
}

TEST(Preferences, AKeyHoldsOneValueOfOneType) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetString("K", "text");
    Preferences::SetInt("K", 5);
    EXPECT_EQ(Preferences::GetString("K", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("K", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("K"), 5);
    EXPECT_TRUE(Preferences::HasKey("K"));
}

TEST(Preferences, DeleteKeyAndDeleteAllRemoveValuesAndDeleteAllTheCredentials) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetInt("A", 1);
    Preferences::SetInt("B", 2);
    ASSERT_TRUE(Credentials::Set("AccessToken", "tok"));
    Preferences::DeleteKey("A");
    EXPECT_FALSE(Preferences::HasKey("A"));
    EXPECT_TRUE(Preferences::HasKey("B"));

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Save());
    run.Restart();
    EXPECT_FALSE(Preferences::HasKey("B"));
    EXPECT_FALSE(Credentials::Has("AccessToken"));
    EXPECT_EQ(Credentials::Get("AccessToken"), "");
}

TEST(Preferences, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damaged[] = {
        "{\"Language\": {\"string\": \"My",  // cut off
        "[1, 2]",                            // not an object
        "\xff\xfe",
        tavik_test::DeepMember("A"),  // nested 100,000 deep: refused, not a stack overflow
    };
    for (const std::string& text : damaged) {
        const std::string shown = text.substr(0, 40);
        TempDataFolder folder;
        tavik_test::EngineRun run;
        tavik_test::LogCapture log;
        std::filesystem::path file = folder / "preferences.json";
        ASSERT_TRUE(Files::WriteAll(file, text));

        EXPECT_FALSE(Preferences::HasKey("A")) << shown;
        EXPECT_TRUE(log.Contains("the preferences file")) << shown;
        auto kept = Files::List(folder.path(), "preferences.json.damaged-*");
        ASSERT_EQ(kept.size(), 1u) << shown;
        EXPECT_EQ(Files::ReadAll(kept[0]), text);
        // The application is told once, to say so on screen.
        EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty) << shown;
        EXPECT_EQ(engine::TakeDamagedFileNotice(), kNoNotice);

        // The store works on: a new value is saved to a fresh file beside the kept one.
        Preferences::SetInt("A", 7);
        ASSERT_TRUE(Preferences::Save());
        run.Restart();
        EXPECT_EQ(Preferences::GetInt("A"), 7) << shown;
        EXPECT_EQ(Files::List(folder.path(), "preferences.json.damaged-*").size(), 1u);
    }
}

// One value that the store cannot hold costs that value only: the other settings, a
// pending registration among them, stay, and nothing is set aside.
TEST(Preferences, AValueThatDoesNotFitIsDroppedAndTheRestIsKept) {
    const struct {
        const char* value;
        const char* why;
    } cases[] = {
        {"5", "a value without its slot"},
        {"{\"int\": \"5\"}", "a slot of the wrong type"},
        {"{\"int\": 4294967296}", "beyond 32 bits"},
        {"{\"int\": 18446744073709551615}", "unsigned 64 bits, not -1"},
        {"{\"int\": 2147483648}", "one past the largest"},
        {"{\"int\": 1.5}", "a fraction"},
        {"{\"float\": 1e300}", "beyond a float"},
        {"{\"float\": \"many\"}", "a text that is not a float"},
        {"{\"float\": 1, \"int\": 2}", "two slots"},
        {"{\"string\": [\"x\"]}", "a list for a string"},
        // Numbers that the JSON reader itself refuses cost their key only, too.
        {"{\"float\": 1e999}", "beyond what the reader takes"},
        {"{\"int\": -1e400}", "below what the reader takes"},
        {"{\"float\": [1, -2E+999]}", "inside a list"},
        {"{\"int\": 1e999, \"float\": 1E999}", "two of them"},
    };
    for (const auto& c : cases) {
        TempDataFolder folder;
        tavik_test::EngineRun run;
        tavik_test::LogCapture log;
        const std::string text = std::string("{\"NeedSync\": {\"int\": 1}, \"Bad\": ") + c.value +
                                 ", \"RegistrationData\": {\"string\": \"{\\\"n\\\": 1e999}\"}, " +
                                 "\"Volume\": {\"float\": 0.5}, \"Big\": {\"int\": -2147483648}, " +
                                 "\"Tiny\": {\"float\": 1e-400}}";
        ASSERT_TRUE(Files::WriteAll(folder / "preferences.json", text));

        EXPECT_FALSE(Preferences::HasKey("Bad")) << c.why;
        EXPECT_EQ(Preferences::GetInt("Bad", 9), 9) << c.why;
        EXPECT_EQ(Preferences::GetInt("NeedSync"), 1) << c.why;
        EXPECT_EQ(Preferences::GetString("RegistrationData"), "{\"n\": 1e999}") << c.why;
        EXPECT_EQ(Preferences::GetFloat("Tiny", 9), 0.0f) << c.why;  // taken, as zero
        EXPECT_EQ(Preferences::GetFloat("Volume"), 0.5f) << c.why;
        EXPECT_EQ(Preferences::GetInt("Big"), std::numeric_limits<std::int32_t>::min()) << c.why;
        EXPECT_TRUE(log.Contains("dropped the value of \"Bad\"")) << c.why;
        EXPECT_TRUE(Files::List(folder.path(), "preferences.json.damaged-*").empty()) << c.why;
        EXPECT_EQ(engine::TakeDamagedFileNotice(), kNoNotice) << c.why;
        // The store still knows that something unreadable was there, until it is written.
        EXPECT_TRUE(Preferences::IsUnreadable("Bad", Preferences::Kind::Int)) << c.why;
        EXPECT_FALSE(Preferences::IsUnreadable("NeedSync", Preferences::Kind::Int)) << c.why;
        Preferences::SetInt("Bad", 1);
        EXPECT_FALSE(Preferences::IsUnreadable("Bad", Preferences::Kind::Int)) << c.why;
    }
}

// A key that holds another kind of value is unreadable as the asked kind; an absent key
// is not, and a key deleted or cleared with the rest forgets what was dropped.
TEST(Preferences, UnreadableMeansPresentButNotOfTheAskedKind) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    ASSERT_TRUE(Files::WriteAll(folder / "preferences.json",
                                R"({"Text": {"string": "1"}, "Dropped": {"int": "1"},)"
                                R"( "Other": {"int": 1.5}})"));
    using Kind = Preferences::Kind;
    EXPECT_TRUE(Preferences::IsUnreadable("Text", Kind::Int));
    EXPECT_TRUE(Preferences::IsUnreadable("Text", Kind::Float));
    EXPECT_FALSE(Preferences::IsUnreadable("Text", Kind::String));
    EXPECT_FALSE(Preferences::IsUnreadable("Absent", Kind::Int));
    EXPECT_TRUE(Preferences::IsUnreadable("Dropped", Kind::String));
    Preferences::DeleteKey("Dropped");
    EXPECT_FALSE(Preferences::IsUnreadable("Dropped", Kind::Int));
    EXPECT_TRUE(Preferences::IsUnreadable("Other", Kind::Int));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::IsUnreadable("Other", Kind::Int));
    EXPECT_FALSE(Preferences::IsUnreadable("Text", Kind::Int));
}

// Each time the file reads sound a copy is kept beside it; a file found damaged later is
// set aside and the store starts from that copy, which goes back in the file's place.
TEST(Preferences, ADamagedFileStartsFromTheCopyThatLastReadSound) {
    const std::string damaged[] = {
        "{\"RegistrationData\": {\"string\": \"{\\\"age",  // cut off
        "",                                                // emptied
        "\xff\xfe",
        tavik_test::DeepMember("A"),
    };
    for (const std::string& text : damaged) {
        const std::string shown = text.substr(0, 40);
        TempDataFolder folder;
        tavik_test::EngineRun run;
        const std::filesystem::path file = folder / "preferences.json";
        Preferences::SetString("RegistrationData", "{\"age\":20}");
        Preferences::SetInt("NeedSync", 1);
        ASSERT_TRUE(Preferences::Save());
        run.Restart();
        EXPECT_EQ(Preferences::GetInt("NeedSync"), 1);  // read sound: the copy is made
        const auto sound = Files::ReadAll(file);
        EXPECT_EQ(Files::ReadAll(folder / "preferences.json.last-good"), sound) << shown;
        // A change after that start is not in the copy.
        Preferences::SetInt("Later", 1);
        ASSERT_TRUE(Preferences::Save());

        ASSERT_TRUE(Files::WriteAll(file, text));
        run.Restart();
        tavik_test::LogCapture log;
        EXPECT_EQ(Preferences::GetString("RegistrationData"), "{\"age\":20}") << shown;
        EXPECT_EQ(Preferences::GetInt("NeedSync"), 1) << shown;
        EXPECT_FALSE(Preferences::HasKey("Later")) << shown;
        EXPECT_TRUE(log.Contains("starting from its last good copy")) << shown;
        EXPECT_EQ(engine::TakeDamagedFileNotice(), engine::DamagedFileNotice::StartedFromLastGood);
        const auto kept = Files::List(folder.path(), "preferences.json.damaged-*");
        ASSERT_EQ(kept.size(), 1u) << shown;
        EXPECT_EQ(Files::ReadAll(kept[0]), text);
        // The copy is the file again: a start that saves nothing still finds it.
        EXPECT_EQ(Files::ReadAll(file), sound) << shown;
        run.Restart();
        EXPECT_EQ(Preferences::GetInt("NeedSync"), 1) << shown;
        EXPECT_EQ(Files::List(folder.path(), "preferences.json.damaged-*").size(), 1u);
    }
}

TEST(Preferences, WhenTheCopyIsDamagedTooTheStoreStartsEmpty) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    ASSERT_TRUE(Files::WriteAll(folder / "preferences.json", "{\"A\": {"));
    ASSERT_TRUE(Files::WriteAll(folder / "preferences.json.last-good", "{\"A\""));
    EXPECT_FALSE(Preferences::HasKey("A"));
    EXPECT_TRUE(log.Contains("its last good copy"));
    EXPECT_TRUE(log.Contains("is damaged too; starting empty"));
    EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty);
    EXPECT_EQ(Files::List(folder.path(), "preferences.json.damaged-*").size(), 1u);
}

// A folder where the file should be (or a file that cannot be read) is reported and
// set aside like a damaged file; the program goes on and saves a new file.
TEST(Preferences, AFolderInPlaceOfTheFileIsSetAsideAndTheStoreWorksOn) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    std::filesystem::create_directories(folder / "preferences.json" / "inside");
    EXPECT_FALSE(Preferences::HasKey("A"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_EQ(engine::TakeDamagedFileNotice(), kStartedEmpty);
    auto kept = Files::List(folder.path(), "preferences.json.damaged-*");
    EXPECT_TRUE(kept.empty());  // List gives files only: the folder moved aside is not one
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
    Preferences::SetInt("A", 3);
    ASSERT_TRUE(Preferences::Save());
    run.Restart();
    EXPECT_EQ(Preferences::GetInt("A"), 3);
}

TEST(Preferences, AnUnreadableFileIsKeptAsideToo) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    std::filesystem::path file = folder / "preferences.json";
    ASSERT_TRUE(Files::WriteAll(file, "{}"));
    ::chmod(file.c_str(), 0);
    EXPECT_FALSE(Preferences::HasKey("A"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_EQ(Files::List(folder.path(), "preferences.json.damaged-*").size(), 1u);
}

TEST(Preferences, AProcessKilledBetweenWritingAndRenamingLeavesTheOldValues) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetString("Language", "English");
    ASSERT_TRUE(Preferences::Save());

    Files::SetWriteFaultHook([](engine::WriteStage) { return false; });
    Preferences::SetString("Language", "Myanmar");
    EXPECT_FALSE(Preferences::Save());
    Files::SetWriteFaultHook(nullptr);

    // The restart after the "kill" reads the old file, not the half-done write.
    run.Restart();
    tavik_test::LogCapture log;
    EXPECT_EQ(Preferences::GetString("Language"), "English");
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST(Preferences, AFailedSaveIsTriedAgainByTheNextSave) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Files::SetWriteFaultHook([](engine::WriteStage) { return false; });
    Preferences::SetInt("A", 1);
    EXPECT_FALSE(Preferences::Save());
    Files::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(Preferences::Save());
    run.Restart();
    EXPECT_EQ(Preferences::GetInt("A"), 1);
}

TEST(Preferences, ChangingTheDataFolderReopensTheStore) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    Preferences::SetInt("A", 1);  // not saved yet
    DataFolder::SetRoot(folder / "other");
    EXPECT_FALSE(Preferences::HasKey("A"));
    Preferences::SetInt("A", 2);
    ASSERT_TRUE(Preferences::Save());
    // The first folder got what it was still owed when the store moved away from it.
    DataFolder::SetRoot(folder.path());
    EXPECT_EQ(Preferences::GetInt("A"), 1);
}

}  // namespace

// A declared key reads its default while missing or holding another type, and a write
// through it is on disk at once (a restart reads it).
TEST(PreferenceKeys, ReadTheirDefaultUntilWrittenAndAreSavedAtOnce) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    constexpr engine::PreferenceKey<std::string> name{"Name", "nobody"};
    constexpr engine::PreferenceKey<std::int32_t> count{"Count", 7};
    constexpr engine::PreferenceKey<float> volume{"Volume", 0.5f};
    constexpr engine::PreferenceKey<bool> muted{"Muted", true};
    EXPECT_EQ(name.Get(), "nobody");
    EXPECT_EQ(count.Get(), 7);
    EXPECT_FLOAT_EQ(volume.Get(), 0.5f);
    EXPECT_TRUE(muted.Get());
    Preferences::SetString("Count", "many");  // another type
    EXPECT_EQ(count.Get(), 7);

    name.Set("Aye");
    count.Set(3);
    volume.Set(0.25f);
    muted.Set(false);
    run.Restart();
    EXPECT_EQ(name.Get(), "Aye");
    EXPECT_EQ(count.Get(), 3);
    EXPECT_FLOAT_EQ(volume.Get(), 0.25f);
    EXPECT_FALSE(muted.Get());
    EXPECT_EQ(Preferences::GetInt("Muted", 9), 0);  // a flag is stored as 0 or 1
}
