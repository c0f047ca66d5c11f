#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace {

app::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tavik");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, GoodCommandLinesAreRead) {
    auto parsed =
        Parse({"--data-dir", "/tmp/x", "--language=Myanmar", "--server", "http://127.0.0.1:8080"});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDir->string(), "/tmp/x");
    EXPECT_EQ(parsed.options.language, shell::ELanguage::Myanmar);
    EXPECT_EQ(parsed.options.serverUrl, "http://127.0.0.1:8080");
    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_EQ(Parse({"--headless", "2.5"}).headlessSeconds, 2.5);
}

TEST(Options, BadCommandLinesGetAClearMessage) {
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--language", "Klingon"}, "--language takes English or Myanmar, not \"Klingon\""},
        {{"--language"}, "option --language needs a value"},
        {{"--server", "ftp://x"}, "--server takes an http:// or https:// URL, not \"ftp://x\""},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"--headless", "-1"}, "--headless takes a number of seconds from 0 to 3600, not \"-1\""},
        {{"--headless", "2s"}, "--headless takes a number of seconds from 0 to 3600, not \"2s\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args).error, c.message) << c.args[0];
}

}  // namespace
