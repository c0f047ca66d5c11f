#pragma once
// Keeps downloaded pictures as PNG files in the persistent data folder, so a picture
// shown once is not downloaded again for 100 hours. A picture's file is named after the
// base-62 fold of its URL; because two URLs can fold alike, each file has a companion
// that records which URL it was cached from, and a file is used only for that URL.
// Files are written whole (temporary file, then rename) on the dispatcher's background
// worker, and a cached file that does not decode is deleted rather than used. Also a
// cache of text and byte data keyed by URL and a small analytics cache file.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/per_engine.h"
#include "engine/platform/png_image.h"
#include "server_core/ov_connector.h"

namespace Orvanta {

class OV_CacheManager {
  public:
    static constexpr std::uintmax_t kMinimumValidBytes = 1001;
    static constexpr std::chrono::hours kLifetime{100};
    static constexpr const char* kEngagementsFile = "engagements-caches.data";

    // --- pictures ---
    // True when the picture file of `url` exists, was cached from `url`, starts as a
    // PNG, is at least 1001 bytes long (a shorter one is deleted) and was written at
    // most 100 hours ago (an older one stays on disk).
    static bool HasCachedImage(std::string_view url);
    // The full path of the picture file of `url`, whether or not it exists.
    static std::string GetLocalURL(std::string_view url);
    static void AddImageToCache(std::string_view url, const engine::PngImage& texture);
    // Encodes now, writes on the background worker; returns before the file is written.
    static void SaveTextureToFile(const engine::PngImage& texture, std::string_view url);
    // The cached picture of `url`; nothing when there is none, and a file that does not
    // decode is deleted.
    static std::optional<engine::PngImage> GetImageFromCache(std::string_view url);
    static bool DestroyCachedImage(std::string_view url);
    static bool ClearCachedImages();
    static bool IsFileExist(const std::string& filePath);
    static std::string GetApplicationPath();
    // "<decimal fold of url>.png"
    static std::string PictureFileName(std::string_view url);

    // --- data ---
    static void SaveDataToFile(std::string_view url, std::string_view extension, std::string bytes);
    static void SaveDataToFile(std::string_view url, std::string_view data);
    static bool HasDataExist(std::string_view url);
    static std::string LoadDataFromFile(std::string_view url);

    // --- analytics ---
    static inline engine::PerEngine<std::optional<std::string>> strCachedCollection;
    static void CacheEngagementTracking();
    static void CacheInstallTracking();
    static void SyncAllAnalytics() {}
    static void ClearData();

  private:
    static std::filesystem::path EngagementsPath();
    static void OnEngagementsSynced(const Request& request);
    static void OnInstallSynced(const Request& request);
    static engine::PngImage ScaleTexture(const engine::PngImage& source, int targetWidth,
                                         int targetHeight);
};

}  // namespace Orvanta
