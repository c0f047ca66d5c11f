#include "server_core/ov_cache_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/dispatcher.h"
#include "engine/platform/files.h"
#include "server_core/ov_utility.h"
#include "server_core/url_shortener.h"
#include "tests/support/drain.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using Orvanta::OV_CacheManager;

namespace {

// Two addresses of one picture path on two hosts: they differ only more than 32
// characters before the end, which the 32-bit base-62 fold cannot see.
constexpr const char* kUrlA = "http://one.example/pictures/of/the/lessons/news/7.png";
// The base 62 holds one factor of two, so 32 further characters multiply whatever came before by a
// multiple of 2^32, which is zero in 32 bits. Here 43 equal characters follow the part that
// differs; a much shorter path would break the collision the tests rely on.
constexpr const char* kUrlB = "http://two.example/pictures/of/the/lessons/news/7.png";

// Fills the picture with repeatable noise, so one seed gives one picture that tests can compare.
// Noise hardly compresses: the 40 * 30 * 4 = 4800 bytes stay well above the 1001 that a cached
// file needs, where a plain colour could fall below. The top byte is taken because the low bits of
// such a generator repeat quickly.
engine::PngImage Picture(uint8_t seed) {
    engine::PngImage p;
    p.width = 40;
    p.height = 30;
    p.pixels.resize(p.width * p.height * 4);
    uint32_t noise = seed * 2654435761u + 1;
    for (auto& byte : p.pixels) {
        noise = noise * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(noise >> 24);
    }
    return p;
}

class CacheTest : public ::testing::Test {
  protected:
    void Cache(const char* url, const engine::PngImage& picture) {
        OV_CacheManager::AddImageToCache(url, picture);
        // Without this wait a test could look for the file before it is written. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(tavik_test::DrainUntil([] { return engine::Dispatcher::Busy() == 0; }));
    }
    std::filesystem::path FileOf(const char* url) { return OV_CacheManager::GetLocalURL(url); }
    // The clocks set in tests capture local variables by reference, so they must not outlive the
    // test body.
    void TearDown() override { Orvanta::OV_Utility::SetClock(nullptr); }

    tavik_test::TempDataFolder data_;
    tavik_test::LogCapture log_;
};

}  // namespace

TEST_F(CacheTest, AFileNeedsAtLeast1001BytesAndAShorterOneIsDeleted) {
    Cache(kUrlA, Picture(1));
    ASSERT_TRUE(OV_CacheManager::HasCachedImage(kUrlA));
    ASSERT_GT(std::filesystem::file_size(FileOf(kUrlA)), 1001u);
    // The cut file is no longer a complete PNG but still counts as cached: HasCachedImage does not
    // decode it.
    std::filesystem::resize_file(FileOf(kUrlA), 1001);
    EXPECT_TRUE(OV_CacheManager::HasCachedImage(kUrlA));
    std::filesystem::resize_file(FileOf(kUrlA), 1000);
    // Asking is not free of side effects: this call is what deletes the short file.
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
    EXPECT_FALSE(std::filesystem::exists(FileOf(kUrlA)));
}

TEST_F(CacheTest, AFileIsValidFor100HoursAndAnOlderOneStaysOnDisk) {
    Cache(kUrlA, Picture(1));
    const auto written = *engine::Files::LastWriteTime(FileOf(kUrlA));
    // The clock is set relative to the file's own write time, so the limit is tested exactly: 100
    // hours still counts and one minute more does not.
    Orvanta::OV_Utility::SetClock([&] { return written + std::chrono::hours(100); });
    EXPECT_TRUE(OV_CacheManager::HasCachedImage(kUrlA));
    Orvanta::OV_Utility::SetClock(
        [&] { return written + std::chrono::hours(100) + std::chrono::minutes(1); });
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
    EXPECT_TRUE(std::filesystem::exists(FileOf(kUrlA)));
}

TEST_F(CacheTest, TwoUrlsWithTheSameFoldNeverShareAPicture) {
    ASSERT_EQ(Orvanta::UrlShortener::Decode(kUrlA), Orvanta::UrlShortener::Decode(kUrlB));
    ASSERT_EQ(FileOf(kUrlA), FileOf(kUrlB));  // the file name form is kept
    Cache(kUrlA, Picture(1));
    Cache(kUrlB, Picture(2));
    // Both URLs name one file, so storing the second picture replaces the first. The cache must
    // then report a miss for the first URL and not hand out the other picture.
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
    EXPECT_FALSE(OV_CacheManager::GetImageFromCache(kUrlA));
    EXPECT_TRUE(OV_CacheManager::HasCachedImage(kUrlB));
    EXPECT_EQ(OV_CacheManager::GetImageFromCache(kUrlB), Picture(2));
    Cache(kUrlA, Picture(3));
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlB));
    EXPECT_EQ(OV_CacheManager::GetImageFromCache(kUrlA), Picture(3));
}

TEST_F(CacheTest, FileNamesAreTheSignedFoldAndNegativeFoldsStartWithAMinus) {
    const char* url = "https://cdn.example/n/1.png";
    // Makes sure this URL really folds to a negative number; otherwise the minus check below would
    // have nothing to test.
    ASSERT_LT(Orvanta::UrlShortener::Decode(url), 0);
    EXPECT_EQ(OV_CacheManager::PictureFileName(url),
              std::to_string(Orvanta::UrlShortener::Decode(url)) + ".png");
    EXPECT_EQ(OV_CacheManager::PictureFileName(url).front(), '-');
    EXPECT_EQ(std::filesystem::path(OV_CacheManager::GetLocalURL(url)).parent_path(), data_.path());
}

TEST_F(CacheTest, AnInterruptedWriteLeavesNothingToUseAndAnUndecodableFileIsDeleted) {
    // The hook refuses the write at whichever stage asks first. It has to be removed before the
    // next Cache call, which must succeed.
    engine::Files::SetWriteFaultHook([](engine::WriteStage) { return false; });
    Cache(kUrlA, Picture(1));
    engine::Files::SetWriteFaultHook(nullptr);
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
    EXPECT_FALSE(std::filesystem::exists(FileOf(kUrlA)));

    Cache(kUrlA, Picture(1));
    // The file is damaged behind the cache's back: it still looks like a PNG.
    std::string damaged = "\x89PNG\r\n\x1a\n" + std::string(2000, 'x');
    // With its signature the damaged file has 2008 bytes, enough to pass the size check, so only
    // decoding can reject it. The temporary stream closes at the end of this statement, so the
    // bytes are in place before the cache reads them.
    std::ofstream(FileOf(kUrlA), std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_FALSE(OV_CacheManager::GetImageFromCache(kUrlA));
    EXPECT_FALSE(std::filesystem::exists(FileOf(kUrlA)));
    EXPECT_TRUE(log_.Contains("Deleted a cached picture that does not decode"));
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
}

TEST_F(CacheTest, ClearingAndDataFilesFollowTheirUrls) {
    Cache(kUrlA, Picture(1));
    // The result is false although the pictures are gone afterwards, so it does not signal
    // success.
    EXPECT_FALSE(OV_CacheManager::ClearCachedImages());
    EXPECT_FALSE(OV_CacheManager::HasCachedImage(kUrlA));
    EXPECT_TRUE(engine::Files::List(data_.path(), "*.png*").empty());

    OV_CacheManager::SaveDataToFile(kUrlA, "text of A");
    EXPECT_TRUE(OV_CacheManager::HasDataExist(kUrlA));
    EXPECT_EQ(OV_CacheManager::LoadDataFromFile(kUrlA), "text of A");
    EXPECT_FALSE(OV_CacheManager::HasDataExist(kUrlB));
    // A missing file loads as empty text, so only HasDataExist can tell it from a stored empty
    // one.
    EXPECT_EQ(OV_CacheManager::LoadDataFromFile(kUrlB), "");
}
