// The media catalogue loading any text: no crash, and what it keeps holds what its
// players rely on: lengths and times within range, sizes positive, a cut-scene's actions
// within it, and every entry found by its path or name.

#include <algorithm>

#include "engine/media_catalogue.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    engine::MediaCatalogue catalogue;
    catalogue.LoadText(std::string(tavik_fuzz::Bytes(data, size)), "fuzz");
    const auto seconds = [](double s) { return s >= 0 && s <= 1e7; };
    for (const auto& video : catalogue.videos()) {
        tavik_fuzz::Check(!video.path.empty() && seconds(video.length),
                          "a video's path and length");
        tavik_fuzz::Check(video.width > 0 && video.height > 0, "a video's size");
        tavik_fuzz::Check(catalogue.FindVideo(video.path) != nullptr, "a video by its path");
    }
    for (const auto& clip : catalogue.clips()) {
        tavik_fuzz::Check(!clip.path.empty() && seconds(clip.length), "a clip's path and length");
        tavik_fuzz::Check(catalogue.FindClip(clip.path) != nullptr, "a clip by its path");
    }
    for (const auto& cutscene : catalogue.cutscenes()) {
        tavik_fuzz::Check(!cutscene.name.empty() && seconds(cutscene.length),
                          "a cut-scene's name and length");
        for (const auto& action : cutscene.actions) {
            tavik_fuzz::Check(seconds(action.time) && action.time <= cutscene.length,
                              "an action within its cut-scene");
        }
        tavik_fuzz::Check(catalogue.FindCutScene(cutscene.name) != nullptr, "a cut-scene by name");
    }
    return 0;
}
