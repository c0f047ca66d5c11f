// The media catalogue loading any text: no crash, and what it keeps holds what its
// players rely on: lengths and times within range, sizes positive, a cut-scene's actions
// within it, and every entry with a path (a cut-scene: a name) found by it.

#include <algorithm>

#include "engine/media/media_catalogue.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    engine::MediaCatalogue catalogue;
    catalogue.LoadText(std::string(tavik_fuzz::Bytes(data, size)), "fuzz");
    const auto seconds = [](double s) { return s >= 0 && s <= 1e7; };
    for (const auto& video : catalogue.videos()) {
        tavik_fuzz::Check(seconds(video.length), "a video's length");
        tavik_fuzz::Check(video.width > 0 && video.height > 0, "a video's size");
        // (An empty path or name finds nothing: such an entry is kept, but unreachable.)
        if (!video.path.empty())
            tavik_fuzz::Check(catalogue.FindVideo(video.path) != nullptr, "a video by its path");
    }
    for (const auto& clip : catalogue.clips()) {
        tavik_fuzz::Check(seconds(clip.length), "a clip's length");
        if (!clip.path.empty())
            tavik_fuzz::Check(catalogue.FindClip(clip.path) != nullptr, "a clip by its path");
    }
    for (const auto& cutscene : catalogue.cutscenes()) {
        tavik_fuzz::Check(seconds(cutscene.length), "a cut-scene's length");
        for (const auto& action : cutscene.actions) {
            tavik_fuzz::Check(seconds(action.time) && action.time <= cutscene.length,
                              "an action within its cut-scene");
        }
        if (!cutscene.name.empty())
            tavik_fuzz::Check(catalogue.FindCutScene(cutscene.name) != nullptr,
                              "a cut-scene by name");
    }
    return 0;
}
