/*
 * Checks that the push client takes one start per run: a malformed account id is refused without
 * using up that start, and a repeated start is refused and logged.
 */
#include "engine/platform/push.h"

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "tests/support/engine_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace {

using engine::Files;
using engine::Push;
using tavik_test::TempDataFolder;

TEST(Push, StartsOnceWithAWellFormedAccountId) {
    TempDataFolder folder;
    tavik_test::EngineRun run;
    tavik_test::LogCapture log;
    EXPECT_FALSE(Push::Initialise("not-an-id"));
    EXPECT_FALSE(Push::IsInitialised());
    EXPECT_TRUE(Push::Initialise("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(Push::IsInitialised());
    EXPECT_FALSE(Push::Initialise("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_TRUE(log.Contains("already started"));
    // The whole file is compared, so its single line also shows that neither the refused id nor
    // the repeated start wrote anything.
    EXPECT_EQ(Files::ReadAll(folder / "push.jsonl"),
              R"({"type":"initialise","account":"0f8fad5b-d9cb-469f-a165-70867728950e"})"
              "\n");

    // A start belongs to its run: the next one starts the client again.
    run.Restart();
    EXPECT_FALSE(Push::IsInitialised());
    EXPECT_TRUE(Push::Initialise("0f8fad5b-d9cb-469f-a165-70867728950e"));
}

}  // namespace
