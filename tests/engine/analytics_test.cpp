/*
 * Checks that analytics calls end up in analytics.jsonl in the data folder, one JSON object per
 * line in the order of the calls, and that the lines stay valid UTF-8.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Analytics;
using engine::Files;
using tavik_test::TempDataFolder;

TEST(Analytics, WritesWhatItWouldSendAsJsonLines) {
    TempDataFolder folder;
    Analytics::LogEvent("ImpactMenu_Video", "intro", 1);
    Analytics::SetUserId("0123abcd");
    Analytics::SetUserProperty("language", "myanmar");
    // Sign-up has no record type of its own: it becomes an ordinary event whose parameter holds
    // the method.
    Analytics::LogSignUp("anonymous");
    EXPECT_EQ(Files::ReadAll(folder / "analytics.jsonl"),
              R"({"type":"event","name":"ImpactMenu_Video","parameters":{"intro":1}})"
              "\n"
              R"({"type":"user_id","value":"0123abcd"})"
              "\n"
              R"({"type":"user_property","name":"language","value":"myanmar"})"
              "\n"
              R"({"type":"event","name":"sign_up","parameters":{"method":"anonymous"}})"
              "\n");
}

TEST(Analytics, TextThatIsNotUtf8IsWrittenWithAReplacementCharacter) {
    TempDataFolder folder;
    // The byte 0xff cannot occur in UTF-8; the expected bytes ef bf bd are the encoding of U+FFFD.
    Analytics::SetUserProperty("gender", "\xff");
    EXPECT_EQ(Files::ReadAll(folder / "analytics.jsonl"),
              "{\"type\":\"user_property\",\"name\":\"gender\",\"value\":\"\xef\xbf\xbd\"}\n");
}

}  // namespace
