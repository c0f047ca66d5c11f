#include "server_core/ov_cache_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "server_core/ov_config.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_profile.h"
#include "server_core/ov_utility.h"
#include "server_core/url_shortener.h"

namespace Orvanta {

namespace {

// The literal holds no zero byte, so the view covers all eight bytes; the \x89 escape ends before
// "P" because that is not a hex digit.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kSourceSuffix = ".source";

bool Logging() {
    return !OV_Config::bReleaseVersion;
}

// The same URL gives the same number for every extension, so a fold of 123 yields "123.png" for
// its picture and "123.data" for its text, which do not collide.
std::string FoldName(std::string_view url, std::string_view extension) {
    return std::to_string(UrlShortener::Decode(url)) + std::string(extension);
}

std::filesystem::path PathOf(const std::string& fileName) {
    return engine::DataFolder::PathOf(fileName);
}

// The companion of a cached file: the URL it was cached from.
std::filesystem::path SourceOf(const std::filesystem::path& file) {
    // Appended to the whole name instead of replacing the extension: "123.png" and "123.data"
    // would otherwise share one companion, and storing one would overwrite the other's record.
    return file.string() + std::string(kSourceSuffix);
}

// A missing or unreadable companion counts as a mismatch. The comparison is exact, so URLs that
// differ only in letter case or a final slash are different entries.
bool CachedFrom(const std::filesystem::path& file, std::string_view url) {
    const auto source = engine::Files::ReadAll(SourceOf(file));
    return source && *source == url;
}

// The companion goes first here too: if the second delete does not happen, the file left behind
// has no source and is treated as not cached.
void DeleteCached(const std::filesystem::path& file) {
    engine::Files::Delete(SourceOf(file));
    engine::Files::Delete(file);
}

// Replaces a cached file: the old companion goes first, so a file is never taken for
// another URL's while it is being replaced, and the new one is written last.
void WriteCached(const std::filesystem::path& file, const std::string& url,
                 const std::string& bytes) {
    engine::Files::Delete(SourceOf(file));
    // The companion is written only after the bytes were stored, so a failed write leaves an entry
    // that reads as a miss.
    if (engine::Files::WriteAll(file, bytes))
        engine::Files::WriteAll(SourceOf(file), url);
}

bool StartsAsPng(const std::filesystem::path& file) {
    const auto bytes = engine::Files::ReadAll(file);
    return bytes && bytes->size() >= kPngSignature.size() &&
           std::string_view(*bytes).substr(0, kPngSignature.size()) == kPngSignature;
}

}  // namespace

std::string OV_CacheManager::PictureFileName(std::string_view url) {
    return FoldName(url, ".png");
}

std::string OV_CacheManager::GetApplicationPath() {
    return engine::DataFolder::Root().string();
}

std::string OV_CacheManager::GetLocalURL(std::string_view url) {
    return PathOf(PictureFileName(url)).string();
}

bool OV_CacheManager::IsFileExist(const std::string& filePath) {
    return engine::Files::Exists(filePath);
}

bool OV_CacheManager::HasCachedImage(std::string_view url) {
    const std::filesystem::path file = PathOf(PictureFileName(url));
    if (!engine::Files::Exists(file))
        return false;
    const auto size = engine::Files::Size(file);
    // This runs before the companion check, so a file of 1000 bytes or fewer is removed even if it
    // was cached from another URL with the same fold. A size that cannot be read is handled the
    // same way.
    if (!size || *size < kMinimumValidBytes) {
        DeleteCached(file);
        return false;
    }
    // A mismatch does not delete the file, since it may be a good picture of another URL with the
    // same fold. StartsAsPng comes second because it reads the whole file.
    if (!CachedFrom(file, url) || !StartsAsPng(file))
        return false;
    const auto written = engine::Files::LastWriteTime(file);
    if (!written)
        return false;
    return OV_Utility::CalculateTimeSpan(*written, OV_Utility::Now()) <= kLifetime;
}

void OV_CacheManager::AddImageToCache(std::string_view url, const engine::PngImage& texture) {
    SaveTextureToFile(texture, url);
}

void OV_CacheManager::SaveTextureToFile(const engine::PngImage& texture, std::string_view url) {
    const std::string fileName = PictureFileName(url);
    const std::string folder = GetApplicationPath();
    std::string bytes;
    // Encoding happens on the caller's thread, so the background job needs no access to the
    // texture. A failure is logged and leaves an earlier cached file untouched.
    try {
        bytes = texture.EncodePng();
    } catch (const engine::PngError& error) {
        engine::Log::Warning(std::string("a picture could not be cached: ") + error.what());
        return;
    }
    if (Logging())
        engine::Log::Debug("Saving to file : " + folder + "/" + fileName);
    // The job owns its path, URL and bytes. `url` is only a view, and the text behind it may be
    // gone by the time the worker runs. A read straight after this call can still miss.
    engine::Dispatcher::RunInBackground(
        [file = PathOf(fileName), url = std::string(url), bytes = std::move(bytes)] {
            WriteCached(file, url, bytes);
        });
}

// Checks neither age nor minimum size, so a picture older than kLifetime is still returned here
// while HasCachedImage reports false for it.
std::optional<engine::PngImage> OV_CacheManager::GetImageFromCache(std::string_view url) {
    const std::filesystem::path file = PathOf(PictureFileName(url));
    if (Logging())
        engine::Log::Debug("Getting image from cache : " + file.string());
    // The file first, then what it was cached from: the background writer removes the
    // companion before it replaces the file, so bytes of another URL that share this
    // file name never pass the check.
    auto bytes = engine::Files::ReadAll(file);
    if (bytes && !CachedFrom(file, url))
        bytes.reset();
    if (!bytes) {
        if (Logging())
            engine::Log::Debug("Requested file not existed : " + file.string());
        return std::nullopt;
    }
    try {
        return engine::PngImage::Decode(*bytes);
    } catch (const engine::PngError& error) {
        engine::Log::Warning("Deleted a cached picture that does not decode: " + file.string() +
                             " (" + error.what() + ")");
        DeleteCached(file);
        return std::nullopt;
    }
}

bool OV_CacheManager::DestroyCachedImage(std::string_view url) {
    if (HasCachedImage(url))
        DeleteCached(PathOf(PictureFileName(url)));
    return false;
}

bool OV_CacheManager::ClearCachedImages() {
    const std::filesystem::path folder = engine::DataFolder::Root();
    // The pattern selects pictures only; their companions go through DeleteCached, and ".data"
    // entries stay.
    for (const auto& file : engine::Files::List(folder, "*.png"))
        DeleteCached(file);
    return false;
}

// --- data ---

void OV_CacheManager::SaveDataToFile(std::string_view url, std::string_view extension,
                                     std::string bytes) {
    // The extension becomes part of the file name. HasDataExist and LoadDataFromFile look for
    // ".data" only, so bytes saved under another extension are not found by them.
    engine::Dispatcher::RunInBackground(
        [file = PathOf(FoldName(url, extension)), url = std::string(url),
         bytes = std::move(bytes)] { WriteCached(file, url, bytes); });
}

// Writes on the calling thread, unlike the overload above, so a successful save is visible to
// LoadDataFromFile as soon as this returns.
void OV_CacheManager::SaveDataToFile(std::string_view url, std::string_view data) {
    WriteCached(PathOf(FoldName(url, ".data")), std::string(url), std::string(data));
}

// Text entries have no lifetime and no minimum size, unlike pictures.
bool OV_CacheManager::HasDataExist(std::string_view url) {
    const auto file = PathOf(FoldName(url, ".data"));
    return engine::Files::Exists(file) && CachedFrom(file, url);
}

// An empty result means either no entry or an entry with empty text; HasDataExist tells the two
// apart.
std::string OV_CacheManager::LoadDataFromFile(std::string_view url) {
    const auto file = PathOf(FoldName(url, ".data"));
    const auto text = CachedFrom(file, url) ? engine::Files::ReadAll(file) : std::nullopt;
    if (!text) {
        if (Logging())
            engine::Log::Debug("Requested file not existed : " + file.string());
        return "";
    }
    return *text;
}

// --- analytics ---

std::filesystem::path OV_CacheManager::EngagementsPath() {
    return PathOf(kEngagementsFile);
}

void OV_CacheManager::CacheEngagementTracking() {
    if (Logging())
        engine::Log::Debug("Caching data to file : " + EngagementsPath().string());
    // Each call adds one line ending in ",". With no collection set the line is just ",", which
    // OnEngagementsSynced strips to nothing and reports as a parsing error.
    engine::Files::AppendLine(EngagementsPath(), strCachedCollection.get().value_or("") + ",");
}

void OV_CacheManager::CacheInstallTracking() {
    OV_Profile::SetInstallCaches(strCachedCollection.get().value_or(""));
}

void OV_CacheManager::ClearData() {
    engine::Files::WriteAll(EngagementsPath(), "");
}

// An error returns before anything is read or cleared, so the cached lines stay for a later sync.
void OV_CacheManager::OnEngagementsSynced(const Request& request) {
    if (!request->error.empty()) {
        engine::Log::Debug(request->error);
        return;
    }
    const auto path = EngagementsPath();
    if (!engine::Files::Exists(path)) {
        engine::Log::Debug("File doesn't exist for syncing the data.");
        return;
    }
    engine::Log::Debug("Trying to read the file : " + path.string());
    const std::string text = engine::Files::ReadAll(path).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Steps over the line break. For "a,\nb," (5 characters) the first line ends at 2 and
        // start becomes 3; the second has no break, ends at 5, and start becomes 6, which ends the
        // loop.
        start = end + 1;
        if (!line.empty())
            line.pop_back();  // the "," each cached line ends with
        if (line.empty()) {
            engine::Log::Debug("Cache parsing error");
            continue;
        }
        if (auto table = OV_Extensions::toHashtable(line))
            (void)OV_Utility::ParseString(*table, "event_name");
    }
    ClearData();
}

void OV_CacheManager::OnInstallSynced(const Request& request) {
    if (!request->error.empty()) {
        engine::Log::Debug(request->error);
        return;
    }
    // Only the first success marks the install and clears its cached text; later ones change
    // nothing.
    if (!OV_Profile::Installed()) {
        if (Logging())
            engine::Log::Debug("Install synced");
        OV_Profile::SetInstalled(true);
        OV_Profile::SetInstallCaches("");
    }
}

// Bilinear scaling of four-byte pixels. A target size of zero or less, or an empty source, gives
// an empty image, which also keeps the divisions and the "- 1" below valid.
engine::PngImage OV_CacheManager::ScaleTexture(const engine::PngImage& source, int targetWidth,
                                               int targetHeight) {
    engine::PngImage scaled;
    if (targetWidth <= 0 || targetHeight <= 0 || source.width == 0 || source.height == 0)
        return scaled;
    scaled.width = static_cast<uint32_t>(targetWidth);
    scaled.height = static_cast<uint32_t>(targetHeight);
    scaled.pixels.resize(scaled.width * scaled.height * 4);
    auto at = [&](uint32_t x, uint32_t y, int c) {
        return static_cast<float>(source.pixels[(y * source.width + x) * 4 + c]);
    };
    for (uint32_t y = 0; y < scaled.height; ++y) {
        for (uint32_t x = 0; x < scaled.width; ++x) {
            // Sampled at (x / width, y / height) in the source's normalised coordinates.
            const float u = static_cast<float>(x) / targetWidth * (source.width - 1);
            // The whole part selects the first pixel and the fraction weights its neighbour: going
            // from height 4 to 2, y = 1 gives 0.5 * 3 = 1.5, an even mix of rows 1 and 2.
            const float v = static_cast<float>(y) / targetHeight * (source.height - 1);
            const auto x0 = static_cast<uint32_t>(u), y0 = static_cast<uint32_t>(v);
            // The clamp keeps the neighbour inside the image; a source one pixel wide uses column
            // 0 twice.
            const uint32_t x1 = std::min(x0 + 1, source.width - 1);
            const uint32_t y1 = std::min(y0 + 1, source.height - 1);
            const float fx = u - x0, fy = v - y0;
            for (int c = 0; c < 4; ++c) {
                // Blends along x in both rows, then along y. With both fractions 0.5, a top pair
                // of 100 and 200 gives 150, a bottom pair of 50 and 50 gives 50, and the result is
                // 100. The weights add up to 1, so the rounded value fits a byte.
                const float top = at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx;
                const float bottom = at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx;
                scaled.pixels[(y * scaled.width + x) * 4 + c] =
                    static_cast<uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return scaled;
}

}  // namespace Orvanta
