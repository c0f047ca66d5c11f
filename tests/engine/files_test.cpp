#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::DataFolder;
using engine::Files;
using engine::WriteStage;
namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The name pointer is kept, not copied, so it must outlive this object; the string literals
    // used here do. A null value unsets the variable for the scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        // The old value has to be copied before this call, because setenv and unsetenv may
        // invalidate the pointer that getenv returned.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
    // variable set to "" is put back as "".
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultRootFollowsXdgDataHomeThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/pat");
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/xdg/data/tavik-lessons"));
    }
    {
        // XDG_DATA_HOME is unset explicitly, or the value from the machine running the tests would
        // win over HOME.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/pat");
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/pat/.local/share/tavik-lessons"));
    }
    {
        // A relative XDG_DATA_HOME is invalid by the base-directory rules and ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative");
        ScopedEnv home("HOME", "/home/pat");
        EXPECT_EQ(DataFolder::DefaultRoot(), fs::path("/home/pat/.local/share/tavik-lessons"));
    }
}

TEST(DataFolder, DataDirArgumentIsFoundInBothSpellings) {
    // The last three cases must yield nothing: a flag at the end with no value after it, a longer
    // flag that merely starts with "--data-dir", and no flag at all. The fourth case fails if the
    // match is by prefix without requiring the "=".
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> expected;
    } cases[] = {
        {{"tavik", "--data-dir", "/tmp/a"}, "/tmp/a"},
        {{"tavik", "--server", "x", "--data-dir=/tmp/b"}, "/tmp/b"},
        {{"tavik", "--data-dir"}, std::nullopt},
        {{"tavik", "--data-directory=/x"}, std::nullopt},
        {{"tavik"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolder::ArgumentValue(c.args), c.expected);
}

TEST(DataFolder, RootIsCreatedOnFirstUseAndNamesOutsideItAreRefused) {
    tavik_test::TempDataFolder folder;
    fs::path nested = folder / "a" / "b";
    // Neither "a" nor "b" exists yet, so the checks below need the missing parents to be created
    // too.
    DataFolder::SetRoot(nested);
    EXPECT_EQ(DataFolder::PathOf("x.png"), nested / "x.png");
    EXPECT_TRUE(fs::is_directory(nested));

    tavik_test::LogCapture log;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/etc/passwd"}) {
        EXPECT_TRUE(DataFolder::PathOf(bad).empty()) << bad;
        // A refused name gives an empty path, and WriteAll returns false for that path, so a
        // caller that skips the check between the two calls still writes nothing.
        EXPECT_FALSE(Files::WriteAll(DataFolder::PathOf(bad), "x")) << bad;
    }
    EXPECT_TRUE(log.Contains("not a plain file name"));
    // A leading dash is allowed; only names that are empty, dots or contain a separator are among
    // those refused above.
    EXPECT_EQ(DataFolder::PathOf("-1234567.png"), nested / "-1234567.png");
}

TEST(Files, WholeFileOperationsReadBackWhatWasWritten) {
    tavik_test::TempDataFolder folder;
    fs::path file = DataFolder::PathOf("data.bin");
    // The length is given because of the zero byte: without it the string would end after "a". The
    // 0xff byte is not valid UTF-8, so the content has to pass through as raw bytes.
    const std::string bytes("a\0b\xff", 4);
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_FALSE(Files::ReadAll(file));
    EXPECT_FALSE(Files::Size(file));

    // Five seconds of slack on both sides absorb the difference between file timestamps and the
    // system clock.
    auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
    ASSERT_TRUE(Files::WriteAll(file, bytes));
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAll(file), bytes);
    EXPECT_EQ(Files::Size(file), 4u);
    ASSERT_TRUE(Files::LastWriteTime(file));
    EXPECT_GT(*Files::LastWriteTime(file), before);
    EXPECT_LT(*Files::LastWriteTime(file),
              std::chrono::system_clock::now() + std::chrono::seconds(5));

    // Writing again replaces the content: no byte of the earlier four may remain, and the new text
    // is longer than the old.
    ASSERT_TRUE(Files::WriteAll(file, "second"));
    EXPECT_EQ(Files::ReadAll(file), "second");
    // The write left no temporary file behind.
    EXPECT_EQ(Files::List(folder.path(), "*").size(), 1u);
    EXPECT_TRUE(Files::List(folder.path(), ".*").empty());

    EXPECT_TRUE(Files::Delete(file));
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_TRUE(Files::Delete(file));  // already gone is fine
}

TEST(Files, AWriteStoppedBeforeTheRenameLeavesTheOldFileIntact) {
    tavik_test::TempDataFolder folder;
    tavik_test::EngineRun run;  // the hook is the run's, gone with it
    fs::path file = DataFolder::PathOf("state.json");
    ASSERT_TRUE(Files::WriteAll(file, "old"));
    int asked = 0;
    Files::SetWriteFaultHook([&](WriteStage stage) {
        EXPECT_EQ(stage, WriteStage::TemporaryWritten);
        ++asked;
        return false;  // the process "dies" here
    });
    EXPECT_FALSE(Files::WriteAll(file, "new"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Files::ReadAll(file), "old");
    // What the dead process left is a hidden temporary file, not the target.
    auto leftovers = Files::List(folder.path(), ".state.json.tmp-*");
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(Files::ReadAll(leftovers[0]), "new");

    Files::SetWriteFaultHook(nullptr);
    EXPECT_TRUE(Files::WriteAll(file, "new"));
    EXPECT_EQ(Files::ReadAll(file), "new");

    // The next run starts without a hook.
    Files::SetWriteFaultHook([](WriteStage) { return false; });
    run.Restart();
    EXPECT_TRUE(Files::WriteAll(file, "newer"));
}

TEST(Files, PrivateFilesAreOwnerOnlyWhateverTheUmask) {
    tavik_test::TempDataFolder folder;
    // 0277 is the hard case: a file created with 0600 under it ends up as 0400, because the mask
    // removes the owner's write bit. Only setting the mode explicitly after creation gives 0600
    // for each of the three masks.
    for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
        mode_t old = ::umask(mask);
        // to_string prints the mask in decimal, so 022 gives "secret-18". Separate names make sure
        // each pass creates a new file and does not inherit the mode of the previous one.
        fs::path file = DataFolder::PathOf("secret-" + std::to_string(mask));
        bool written = Files::WritePrivate(file, "s");
        ::umask(old);
        // Checked only after the old umask is back, because a failed ASSERT returns at once and
        // would leave the mask changed for the rest of the process.
        ASSERT_TRUE(written);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "umask " << mask;
    }
}

TEST(Files, AppendLineCreatesTheFileAndAddsLines) {
    tavik_test::TempDataFolder folder;
    fs::path file = DataFolder::PathOf("log.jsonl");
    ASSERT_TRUE(Files::AppendLine(file, "one"));
    ASSERT_TRUE(Files::AppendLine(file, "two"));
    EXPECT_EQ(Files::ReadAll(file), "one\ntwo\n");
}

TEST(Files, ListMatchesNamesByPatternAndSkipsFolders) {
    tavik_test::TempDataFolder folder;
    // "7.png.tmp" shows that a pattern must match the whole name, and the long ".data" name that
    // "?" stands for exactly one character.
    for (const char* name :
         {"-12.png", "7.png", "7.png.tmp", "7.data", "engagements-caches.data"}) {
        ASSERT_TRUE(Files::WriteAll(DataFolder::PathOf(name), "x"));
    }
    // The folder's name fits "*.png", so only its type can keep it out of the result.
    fs::create_directory(folder / "dir.png");
    auto names = [](const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths)
            out.push_back(p.filename().string());
        return out;
    };
    // The comparison depends on order: "-12.png" has to come first, which is also its place in
    // byte order, "-" being below "7".
    EXPECT_EQ(names(Files::List(folder.path(), "*.png")),
              (std::vector<std::string>{"-12.png", "7.png"}));
    EXPECT_EQ(names(Files::List(folder.path(), "?.data")), (std::vector<std::string>{"7.data"}));
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(Files::List(folder / "missing", "*").empty());
}

TEST(Files, MoveAsideKeepsTheContentUnderANewName) {
    tavik_test::TempDataFolder folder;
    fs::path file = DataFolder::PathOf("p.json");
    ASSERT_TRUE(Files::WriteAll(file, "first"));
    fs::path first = Files::MoveAside(file);
    // MoveAside has freed the original name, so this creates the file anew and leaves the content
    // of `first` alone.
    ASSERT_TRUE(Files::WriteAll(file, "second"));
    fs::path second = Files::MoveAside(file);
    EXPECT_NE(first, second);  // two in one second do not overwrite each other
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_EQ(Files::ReadAll(first), "first");
    EXPECT_EQ(Files::ReadAll(second), "second");
    EXPECT_NE(first.filename().string().find("p.json.damaged-"), std::string::npos);
}

}  // namespace
