#pragma once
// Where the media files of the catalogue's entries are: the folders they are looked
// for in (the product's assets folder, then a folder of sample media), and the file of
// a video or a clip, if one of them has it. Without folders nothing is looked for, and
// the players keep the catalogue's lengths on the game clock (the console and the
// tests). A path that is not there is logged once, so the log says which file to add.
//
// It also says how the players keep time with their decoders: on the wall clock (the
// window's own loop) a picture that is late is skipped and nothing waits; otherwise (a
// fake clock) each frame waits until the pictures it needs are decoded, so a run shows
// the same pictures and raises the same events every time.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Engine;

class MediaFiles {
  public:
    // The endings a clip's file may have; a clip's resource path has none
    // ("SoundEffects/Click" is SoundEffects/Click.wav, .ogg or .mp3).
    static constexpr const char* kClipEndings[] = {".wav", ".ogg", ".mp3"};

    explicit MediaFiles(Engine&) {}
    static MediaFiles& current();

    // The folders to look in, the first that has a file wins; none turns files off.
    void SetFolders(std::vector<std::filesystem::path> folders);
    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    bool enabled() const { return !folders_.empty(); }

    // The file of a video's path or of a clip's resource path; empty when no folder
    // has it (logged once per path) or the path could leave its folder.
    std::filesystem::path FindVideo(const std::string& path);
    std::filesystem::path FindClip(const std::string& path);
    // The same without logging: whether the file is there.
    std::filesystem::path LookUpVideo(const std::string& path) const;
    std::filesystem::path LookUpClip(const std::string& path) const;

    bool realTime() const { return realTime_; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }

    // How long a frame on the fake clock waits at most for its decoder (wall-clock
    // seconds); a decoder that takes longer is treated as stalled, never waited for
    // without end.
    static constexpr double kMostWaitSeconds = 10;

  private:
    std::filesystem::path Find(const std::string& path, bool clip, bool log) const;
    std::vector<std::filesystem::path> folders_;
    mutable std::set<std::string> reported_;
    bool realTime_ = false;
};

}  // namespace engine
