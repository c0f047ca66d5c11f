/*
 * Resolves a catalogue path to a file on disk by trying the configured folders in order and taking
 * the first match. The video and clip lookups share one search and differ only in whether clip
 * endings are tried and whether a miss is logged. Reported misses are remembered until the folders
 * are set again.
 */
#include "engine/media/media_files.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A relative path that stays inside the folder it is joined to.
bool StaysInside(const fs::path& path) {
    // On Windows "C:clip" is not absolute but has a root name, and joining it could replace the
    // folder.
    if (path.empty() || path.is_absolute() || path.has_root_name())
        return false;
    for (const auto& part : path)
        if (part == "..")
            return false;
    return true;
}

bool IsFile(const fs::path& file) {
    // The error_code overload does not throw; a file system error counts as no file.
    std::error_code error;
    return fs::is_regular_file(file, error);
}

}  // namespace

MediaFiles& MediaFiles::current() {
    return Engine::Current().Service<MediaFiles>();
}

void MediaFiles::SetFolders(std::vector<fs::path> folders) {
    folders_ = std::move(folders);
    reported_.clear();
}

fs::path MediaFiles::Find(const std::string& path, bool clip, bool log) const {
    const fs::path relative(path);
    if (!StaysInside(relative))
        return {};
    for (const fs::path& folder : folders_) {
        const fs::path file = folder / relative;
        if (!clip) {
            if (IsFile(file))
                return file;
            continue;
        }
        // A clip's resource path has no ending; one written with its ending is taken
        // as it is.
        for (const char* ending : kClipEndings) {
            if (relative.extension() == ending && IsFile(file))
                return file;
            fs::path withEnding = file;
            // += appends and replaces nothing: "Step.1" becomes "Step.1.wav", where
            // replace_extension would give "Step.wav".
            withEnding += ending;
            if (IsFile(withEnding))
                return withEnding;
        }
    }
    // The prefix keeps a video and a clip of equal path apart in the set.
    if (log && !folders_.empty() && reported_.insert((clip ? "clip " : "video ") + path).second)
        Log::Info(std::string("media: no file for the ") + (clip ? "clip " : "video ") + path +
                  (clip ? " (.wav, .ogg or .mp3)" : "") + ": it plays for its catalogue length");
    return {};
}

fs::path MediaFiles::FindVideo(const std::string& path) {
    return Find(path, false, true);
}

fs::path MediaFiles::FindClip(const std::string& path) {
    return Find(path, true, true);
}

fs::path MediaFiles::LookUpVideo(const std::string& path) const {
    return Find(path, false, false);
}

fs::path MediaFiles::LookUpClip(const std::string& path) const {
    return Find(path, true, false);
}

}  // namespace engine
