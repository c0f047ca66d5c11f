/*
 * Feeds JSON to the media catalogue and checks both what can be looked up afterwards and what was
 * logged. A bad entry costs that entry alone and the load still succeeds, while a file that can't
 * be opened or isn't a JSON object fails the whole load. Because of that difference the tests look
 * at the captured log as well as at the returned flag. The last test loads the application's own
 * catalogue from its default path.
 */
#include "engine/media/media_catalogue.h"

#include <gtest/gtest.h>

#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"

using namespace engine;

TEST(MediaCatalogue, ReadsEntriesAndReportsTheOnesItCannotRead) {
    tavik_test::LogCapture log;
    MediaCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadText(R"({
        "videos": [{"path": "Videos/Intro.mp4", "name": "Intro", "length": 125, "width": 1920, "height": 1080},
                   {"path": "Videos/Bad.mp4", "length": "long"}],
        "clips": [{"path": "SoundEffects/Click", "length": 0.25}, {"length": 1}],
        "cutscenes": [{"name": "MenuIntro", "length": 7,
                       "actions": [{"time": 2, "target": "B", "method": "Show"},
                                   {"time": 1, "target": "A", "method": "Show", "argument": "x"}]},
                      {"name": "Late", "length": 1, "actions": [{"time": 2, "method": "Show"}]}]
    })",
                                   "test"));
    // Asserted, not just expected, because the lines below dereference the result of the same
    // lookup.
    ASSERT_NE(catalogue.FindVideo("Intro"), nullptr);
    // The same entry is found by its path as well as by its name.
    EXPECT_EQ(catalogue.FindVideo("Videos/Intro.mp4")->width, 1920);
    EXPECT_DOUBLE_EQ(catalogue.FindVideo("Intro")->length, 125);
    EXPECT_EQ(catalogue.FindVideo("Videos/Bad.mp4"), nullptr);
    // The index is the entry's place in its JSON list, counted from 0, so the second video is
    // videos[1].
    EXPECT_TRUE(log.Contains("test: videos[1] can't be read: \"length\" is not a number"));
    EXPECT_TRUE(log.Contains("test: clips[1] can't be read: no \"path\""));
    // "Late" is 1 long but has an action at 2, so the whole cutscene is refused.
    EXPECT_TRUE(log.Contains("test: cutscenes[1] can't be read: an action comes after the end"));
    ASSERT_NE(catalogue.FindCutScene("MenuIntro"), nullptr);
    const auto& actions = catalogue.FindCutScene("MenuIntro")->actions;
    ASSERT_EQ(actions.size(), 2u);
    // The JSON lists B at 2 before A at 1; the catalogue gives A first.
    EXPECT_EQ(actions[0].target, "A");  // in time order
    EXPECT_TRUE(actions[0].hasArgument);
    EXPECT_FALSE(actions[1].hasArgument);
}

TEST(MediaCatalogue, AMissingOrBrokenFileIsAClearError) {
    tavik_test::LogCapture log;
    MediaCatalogue catalogue;
    EXPECT_FALSE(catalogue.LoadFile("/nonexistent/media.json"));
    EXPECT_TRUE(log.Contains("media catalogue: can't open /nonexistent/media.json"));
    // The list is also cut off, and the message is the one for anything that isn't an object.
    EXPECT_FALSE(catalogue.LoadText("[1, 2", "broken.json"));
    EXPECT_TRUE(log.Contains("broken.json: not a JSON object"));
    // Nested 100,000 deep: refused with the reason, not a stack overflow.
    EXPECT_FALSE(catalogue.LoadText(tavik_test::DeepMember("videos"), "deep.json"));
    EXPECT_TRUE(log.Contains("refused deep.json: its JSON is nested deeper than 256 levels"));
    // A size judged as the number it is: unsigned 2^64 - 1 is not -1, nor 2^32 + 1 one.
    catalogue.LoadText(R"({"videos": [
        {"path": "A.mp4", "length": 1, "width": 18446744073709551615},
        {"path": "B.mp4", "length": 1, "width": 4294967297}]})",
                       "sizes.json");
    EXPECT_TRUE(log.Contains("sizes.json: videos[0] can't be read: \"width\" is not a positive"));
    EXPECT_TRUE(log.Contains("sizes.json: videos[1] can't be read: \"width\" is not a positive"));
}

TEST(MediaCatalogue, TheApplicationsCatalogueLoadsCleanly) {
    tavik_test::LogCapture log;
    MediaCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadFile(MediaCatalogue::DefaultPath()));
    // A successful load can still have dropped entries, as the first test shows, so the log is
    // searched for the words that the reports for single entries share.
    EXPECT_FALSE(log.Contains("can't be read"));
    EXPECT_NE(catalogue.FindClip("SoundEffects/Click"), nullptr);
    EXPECT_NE(catalogue.FindClip("MusicAndSFXs/SFXs/SFX_ButtonClicked"), nullptr);
}
