#pragma once
// The catalogue of the application's media (assets/media.json): the videos, audio
// clips and cut-scenes, found by path or by name, with their lengths in seconds and,
// for a cut-scene, its timed actions (a method by name on an object at a time). Media
// are not decoded: the players play these lengths on the game clock.
//
//     {"videos":    [{"path": "Videos/Intro.mp4", "name": "Intro", "length": 125.0}],
//      "clips":     [{"path": "SoundEffects/Click", "length": 0.2}],
//      "cutscenes": [{"name": "MenuIntro", "length": 7.0,
//                     "actions": [{"time": 1.0, "target": "Buttons", "method": "Show"}]}]}
//
// A video may give "width" and "height" (1280x720 otherwise); an action may give a
// text "argument". An entry that can't be read is logged and skipped; the rest loads.

#include <string>
#include <vector>

namespace engine {

class Engine;

struct VideoEntry {
    std::string path;
    std::string name;
    double length = 0;  // seconds
    int width = 1280;
    int height = 720;
};

struct ClipEntry {
    std::string path;
    std::string name;
    double length = 0;
};

struct CutSceneAction {
    double time = 0;  // seconds from the cut-scene's start
    std::string
        target;  // object path below the cut-scene's object, or in the scene; "" its own object
    std::string method;  // handler name called on the target's components
    std::string argument;
    bool hasArgument = false;
};

struct CutSceneEntry {
    std::string name;
    double length = 0;
    std::vector<CutSceneAction> actions;  // in time order
};

class MediaCatalogue {
  public:
    MediaCatalogue() = default;
    explicit MediaCatalogue(Engine&) {}

    // The catalogue of the current engine.
    static MediaCatalogue& current();
    // assets/media.json of the source tree ($TAVIK_SOURCE_DIR, else the working
    // directory).
    static std::string DefaultPath();

    // Adds the entries of a file or a text (an entry of a path already known replaces
    // it). False, with an error logged, when the file is missing or not a JSON object.
    bool LoadFile(const std::string& path);
    bool LoadText(const std::string& text, const std::string& source = "media catalogue");

    void AddVideo(VideoEntry entry);
    void AddClip(ClipEntry entry);
    void AddCutScene(CutSceneEntry entry);
    void Clear();

    // By path first, then by name; null when unknown.
    const VideoEntry* FindVideo(const std::string& pathOrName) const;
    const ClipEntry* FindClip(const std::string& pathOrName) const;
    const CutSceneEntry* FindCutScene(const std::string& name) const;

    const std::vector<VideoEntry>& videos() const { return videos_; }
    const std::vector<ClipEntry>& clips() const { return clips_; }
    const std::vector<CutSceneEntry>& cutscenes() const { return cutscenes_; }

  private:
    std::vector<VideoEntry> videos_;
    std::vector<ClipEntry> clips_;
    std::vector<CutSceneEntry> cutscenes_;
};

}  // namespace engine
