/*
 * Feeds argument lists to the parser of the server's command line and checks the options or the
 * exact error text that comes back, without starting a server.
 */
#include "tools/platform_server/server_command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tavik::platform_server::ParseServerCommandLine;
using tavik::platform_server::ServerCommandLine;

// Puts a program name in front, since the parser gets its arguments as main does, with the first
// entry not an option. The list is taken by value, so the insertion stays local.
ServerCommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tavik-platform-server");
    return ParseServerCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(ServerCommandLine, GoodValuesAreRead) {
    const auto parsed = Parse({"--port", "0", "--data-dir", "/tmp/s", "--max-body-bytes", "2048",
                               "--fault", "delay:10", "--quiet"});
    EXPECT_EQ(parsed.error, "");
    // Port 0 is accepted, as the server tests need it for a free port.
    EXPECT_EQ(parsed.options.port, 0);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/s");
    EXPECT_EQ(parsed.options.maxBodyBytes, 2048u);
    EXPECT_EQ(parsed.options.fault.delay.count(), 10);
    EXPECT_FALSE(parsed.options.logRequests);
    EXPECT_EQ(Parse({"--port", "65535"}).options.port, 65535);
    EXPECT_TRUE(Parse({"--help"}).help);
}

// The texts are compared whole, as a user sees them. A number must fill its argument: a leading
// space or a trailing letter is refused. An empty port is quoted in the message, while a missing
// one gets the shorter text.
TEST(ServerCommandLine, BadValuesGetAClearMessage) {
    const struct {
        std::vector<const char*> args;
        const char* message;
    } cases[] = {
        {{"--port", "65536"}, "--port needs a number from 0 to 65535, not \"65536\""},
        {{"--port", "-1"}, "--port needs a number from 0 to 65535, not \"-1\""},
        {{"--port", " 80"}, "--port needs a number from 0 to 65535, not \" 80\""},
        {{"--port", "80x"}, "--port needs a number from 0 to 65535, not \"80x\""},
        {{"--port", ""}, "--port needs a number from 0 to 65535, not \"\""},
        {{"--port"}, "--port needs a number"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--max-body-bytes", "10"},
         "--max-body-bytes needs a number from 1024 to 1073741824, not \"10\""},
        {{"--max-body-bytes", "99999999999999999999"},
         "--max-body-bytes needs a number from 1024 to 1073741824, not \"99999999999999999999\""},
        {{"--fault", "slow"}, "unknown fault \"slow\""},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
    };
    // The first argument names the failing option in the output.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.args).error, c.message) << c.args[0];
}

}  // namespace
