/*
 * Pins down how the application reads its command line, prepares its data folder and takes over a
 * settings file. Parse turns a short list of words into a call of the real parser, and most tests
 * walk a table of inputs with the result or message they expect. Messages are mostly compared in
 * full, so a change of wording in the application has to be repeated in these tables. The folder
 * and settings tests work on real files inside a temporary folder, because permissions are part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/options.h"
#include "tests/support/deep_json.h"
#include "tests/support/temp_data_folder.h"

namespace {

// Puts a program name in front, since the parser gets its words as main does, with the first slot
// taken. The list is passed by value, so this insertion leaves the caller's table as it was.
app::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tavik");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, GoodCommandLinesAreRead) {
    // Mixes the two spellings of a value, as the next word and after an equals sign, to show that
    // both are read in one command line.
    auto parsed =
        Parse({"--data-dir", "/tmp/x", "--language=Myanmar", "--server", "http://127.0.0.1:8080"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDir->string(), "/tmp/x");
    EXPECT_EQ(parsed.options.language, shell::ELanguage::Myanmar);
    EXPECT_EQ(parsed.options.serverUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(Parse({"--help"}).help);
    auto server = Parse({"--server", "https://a.example", "--app-id", "id", "--app-key=key",
                         "--stall-seconds", "90", "--connect-seconds=10", "--max-reply-bytes",
                         "2048", "--server", "https://b.example"});
    EXPECT_EQ(server.error, "");
    EXPECT_EQ(server.options.serverUrl, "https://b.example");  // the last one wins
    EXPECT_EQ(server.options.appId, "id");
    EXPECT_EQ(server.options.appKey, "key");
    EXPECT_EQ(server.options.stallSeconds, 90.0);
    EXPECT_EQ(server.options.connectSeconds, 10.0);
    EXPECT_EQ(server.options.maxReplyBytes, 2048u);
    EXPECT_EQ(Parse({"--headless", "2.5"}).headlessSeconds, 2.5);
    // Choosing a language leaves the first scene at its default, the splash scene; the next check
    // shows that --ingame changes it.
    EXPECT_EQ(Parse({"--language", "English"}).options.firstScene, app::kSplashScene);
    EXPECT_EQ(Parse({"--ingame"}).options.firstScene, app::kIngameScene);
    EXPECT_EQ(Parse({}).frontEnd, app::FrontEnd::Console);
    EXPECT_EQ(Parse({"--front-end", "window"}).frontEnd, app::FrontEnd::Window);
    EXPECT_EQ(Parse({"--front-end=window", "--front-end=console"}).frontEnd,
              app::FrontEnd::Console);
}

// The mixed spelling "mYaNmAr" rules out a parser that merely knows the lower-case, capitalised
// and upper-case forms.
TEST(Options, TheLanguageIsReadInAnyCase) {
    const struct {
        const char* value;
        shell::ELanguage language;
    } cases[] = {
        {"english", shell::ELanguage::English}, {"English", shell::ELanguage::English},
        {"ENGLISH", shell::ELanguage::English}, {"myanmar", shell::ELanguage::Myanmar},
        {"Myanmar", shell::ELanguage::Myanmar}, {"mYaNmAr", shell::ELanguage::Myanmar},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse({"--language", c.value});
        EXPECT_EQ(parsed.error, "") << c.value;
        EXPECT_EQ(parsed.options.language, c.language) << c.value;
    }
}

// Several cases mark a boundary. "-1" after --headless is read as its value, not as another
// option. Zero is refused for --stall-seconds, whose range starts above 0, while the --headless
// range includes it. An empty value, as in "--data-dir=", gets a different message from a value
// that is absent. "--ingame=yes" counts as an unknown option because --ingame stands without a
// value.
TEST(Options, BadCommandLinesGetAClearMessage) {
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--language", "Klingon"}, "--language takes english or myanmar, not \"Klingon\""},
        {{"--language", "burmese"}, "--language takes english or myanmar, not \"burmese\""},
        {{"--language"}, "option --language needs a value"},
        {{"--server", "ftp://x"}, "--server takes an http:// or https:// URL, not \"ftp://x\""},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "-1"}, "--headless takes a number of seconds from 0 to 3600, not \"-1\""},
        {{"--headless", "2s"}, "--headless takes a number of seconds from 0 to 3600, not \"2s\""},
        {{"--stall-seconds", "0"},
         "--stall-seconds takes a number of seconds above 0, up to 3600, not \"0\""},
        {{"--connect-seconds", "soon"},
         "--connect-seconds takes a number of seconds above 0, up to 3600, not \"soon\""},
        {{"--max-reply-bytes", "1.5"},
         "--max-reply-bytes takes a whole number of bytes from 1024 to 1073741824, not \"1.5\""},
        {{"--app-id="}, "--app-id takes a text on one line"},
        {{"--ingame=yes"}, "unknown option \"--ingame=yes\""},
        {{"--front-end", "tv"}, "--front-end takes console or window, not \"tv\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args).error, c.message) << c.args[0];
}

TEST(Options, ServerAddressesAreReadAsUrls) {
    const struct {
        const char* url;
        const char* problem;  // "" when taken
    } cases[] = {
        {"http://127.0.0.1:8080", ""},
        {"https://api.example.org", ""},
        {"https://api.example.org/base/", ""},
        {"http://localhost", ""},
        {"http://[::1]", ""},
        {"http://[::1]:8080/v", ""},
        {"http://h:65535", ""},
        {"ftp://x", "takes an http:// or https:// URL"},
        {"127.0.0.1:8080", "takes an http:// or https:// URL"},
        {"http://", "takes a URL with a host"},
        {"https:///path", "takes a URL with a host"},
        {"http://:8080", "takes a URL with a host"},
        {"http://[::1", "takes a URL whose IPv6 address ends with ]"},
        {"http://[]", "takes a URL with a valid IPv6 address in [ ]"},
        {"http://[::1]x", "takes a URL with a port after a colon"},
        {"http://h:99999", "takes a URL with a port from 1 to 65535"},
        {"http://h:0", "takes a URL with a port from 1 to 65535"},
        {"http://h:", "takes a URL with a port from 1 to 65535"},
        {"http://h:80a", "takes a URL with a port from 1 to 65535"},
        {"http://[::1]:", "takes a URL with a port from 1 to 65535"},
        {"http://h$st", "takes a URL with a valid host name"},
        {"http://user:secret@h", "takes a URL without a user name"},
        {"http://h/?q=1", "takes a base URL without a query (?) or fragment (#)"},
        {"http://h#top", "takes a base URL without a query (?) or fragment (#)"},
        {"http://h /x", "takes a URL without spaces, line breaks or control characters"},
        {"http://h\n", "takes a URL without spaces, line breaks or control characters"},
    };
    for (const auto& c : cases) {
        const std::string expected =
            *c.problem ? "--server " + std::string(c.problem) + ", not \"" + c.url + "\"" : "";
        const auto parsed = Parse({"--server", c.url});
        EXPECT_EQ(parsed.error, expected) << c.url;
        if (!*c.problem) {
            EXPECT_EQ(parsed.options.serverUrl, c.url);
        }
    }
}

TEST(Options, ADataFolderThatCannotBeWrittenIsNamed) {
    tavik_test::TempDataFolder folder;
    std::ofstream(folder / "file") << "a file, not a folder";
    const std::filesystem::path readOnly = folder / "read-only";
    std::filesystem::create_directory(readOnly);
    // Read and execute without write lets the owner list and enter the folder but not create a
    // file in it.
    std::filesystem::permissions(
        readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not hold for the superuser: the read-only folder is tried only
    // when they do.
    const bool permissionsHold = ::geteuid() != 0;
    // The first case needs two levels of folders made, and the second already exists. The next two
    // run into a plain file, once as the parent and once as the folder itself. The last expects
    // the write failure, or for the superuser an ordinary new folder that succeeds.
    const struct {
        std::filesystem::path dir;
        const char* problem;  // "" when it can be written
    } cases[] = {
        {folder / "new" / "nested", ""},
        {folder.path(), ""},
        {folder / "file" / "below", "cannot make the data folder "},
        {folder / "file", "cannot make the data folder "},
        {permissionsHold ? readOnly : folder / "fine",
         permissionsHold ? "cannot write in the data folder " : ""},
    };
    for (const auto& c : cases) {
        const std::string problem = app::PrepareDataFolder(c.dir);
        if (!*c.problem) {
            EXPECT_EQ(problem, "") << c.dir;
            EXPECT_TRUE(std::filesystem::is_directory(c.dir));
            // Searching backwards from position 0 can match at the very start alone, so this looks
            // for names that begin with ".tavik" and ignores the text elsewhere in a name.
            for (const auto& entry : std::filesystem::directory_iterator(c.dir))  // no probe left
                EXPECT_EQ(entry.path().filename().string().rfind(".tavik", 0), std::string::npos);
        } else {
            // Compares the beginning of the message, the problem followed by the folder's path,
            // and leaves open what comes after it.
            EXPECT_EQ(problem.rfind(c.problem + c.dir.string(), 0), 0u) << c.dir << ": " << problem;
        }
    }
    // Gives the owner full rights again before the temporary folder goes out of scope, so later
    // work on it meets no folder that cannot be written in.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// A new fixture is built for each test, so the tests share no settings file. The folder has to
// stay declared before the path, which is initialised from it.
struct SettingsFile : ::testing::Test {
    tavik_test::TempDataFolder folder;
    std::filesystem::path file = folder / "settings.json";
    void Write(const std::string& text, std::filesystem::perms mode) {
        std::ofstream(file) << text;
        std::filesystem::permissions(file, mode);
    }
};

TEST_F(SettingsFile, FillsInWhatTheCommandLineLeftUnset) {
    Write(R"({"server": "https://file.example", "app_id": "file-id", "app_key": "file-key",
              "stall_seconds": 120, "connect_seconds": 20, "max_reply_bytes": 4096})",
          std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Sets the server alone, so the checks below show both sides of the rule: the command line's
    // server wins over the file's, and the other five settings come from the file.
    auto parsed = Parse({"--server", "https://command.example"});
    const auto result = app::ApplySettingsFile(file, parsed.options);
    EXPECT_EQ(result.error, "");
    // The file is readable and writable by its owner alone, so the key in it causes no warning.
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(parsed.options.serverUrl, "https://command.example");
    EXPECT_EQ(parsed.options.appId, "file-id");
    EXPECT_EQ(parsed.options.appKey, "file-key");
    EXPECT_EQ(parsed.options.stallSeconds, 120.0);
    EXPECT_EQ(parsed.options.connectSeconds, 20.0);
    EXPECT_EQ(parsed.options.maxReplyBytes, 4096u);

    // A settings file that does not exist is no error, and the options keep their defaults.
    app::AppOptions none;
    EXPECT_EQ(app::ApplySettingsFile(folder / "absent.json", none).error, "");
    EXPECT_EQ(none.serverUrl, "");
}

TEST_F(SettingsFile, AKeyOthersCanReadIsWarnedAboutAndBadFilesGetAClearMessage) {
    Write(R"({"app_key": "k"})", std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    app::AppOptions options;
    const auto readable = app::ApplySettingsFile(file, options);
    // Loose permissions on a file with a key give a warning, not an error, so the application can
    // still start.
    EXPECT_EQ(readable.error, "");
    ASSERT_EQ(readable.warnings.size(), 1u);
    EXPECT_NE(readable.warnings[0].find("chmod 600"), std::string::npos);
    // The quotes matter: a bare k could turn up in ordinary words of the warning, while the quoted
    // form would be the value copied from the file.
    EXPECT_EQ(readable.warnings[0].find("\"k\""), std::string::npos);  // not the key itself

    const std::string where = file.string();
    // Messages start with the file's path and, where one setting is at fault, name it in quotes. A
    // number written as a text, such as "60" for stall_seconds, is expected to be refused, not
    // converted.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"[1]", where + " is not a JSON object"},
        {"{\"server\": ", where + " is not valid JSON"},
        {tavik_test::DeepJson(), where + " is nested deeper than 256 levels"},
        {R"({"sever": "x"})", where + ": unknown setting \"sever\""},
        {R"({"server": "ftp://x"})",
         where + ": \"server\" takes an http:// or https:// URL, not \"ftp://x\""},
        {R"({"stall_seconds": "60"})", where + ": \"stall_seconds\" takes a number"},
        {R"({"app_id": 5})", where + ": \"app_id\" takes a text"},
        {R"({"max_reply_bytes": 10})",
         where + ": \"max_reply_bytes\" takes a whole number of bytes from 1024 to 1073741824"},
    };
    for (const auto& c : cases) {
        Write(c.text, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // New options for each case, so a value taken from one text cannot count as already set
        // for the next.
        app::AppOptions fresh;
        // The failure note is cut to 40 characters because the deeply nested text would flood the
        // output.
        EXPECT_EQ(app::ApplySettingsFile(file, fresh).error, c.error) << c.text.substr(0, 40);
    }
}

}  // namespace
