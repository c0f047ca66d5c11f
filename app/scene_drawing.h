#pragma once
// What a window draws of the scene's UI now, in draw order: boxes (panels, images and
// control backgrounds, in their colour or sprite), labels and video surfaces, each with
// its rect on the 1920x1080 reference canvas, its group opacity applied and the clip of
// the masks above it; the seen graphics of engine::VisibleGraphics that nothing covers.
// A front end paints the list; two equal lists paint the same.

#include <memory>
#include <string>
#include <vector>

#include "engine/media/media_decoder.h"
#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace app {

struct DrawItem {
    enum class Kind { Box, Text, Video };
    Kind kind = Kind::Box;
    engine::Rect rect;  // canvas units, origin lower-left
    // The rendered colour times the opacity of the groups above.
    engine::Color color;
    bool clipped = false;
    engine::Rect clip;  // canvas units, when clipped
    // Part of a control, and whether that control takes taps now.
    bool control = false;
    bool takesTaps = false;

    // Box: its sprite ("" none) and the part of it filled (0 to 1, from the left).
    std::string sprite;
    float fill = 1;
    // Text: as set on the label (presentation-encoded Myanmar included), its font name
    // and size in canvas units; `myanmar` when the Myanmar font draws it.
    std::string text;
    float fontSize = 0;
    bool myanmar = false;
    // Video: the path open in the player, how far it has played and whether it plays;
    // the picture showing now where the video is decoded from its file (else a card
    // stands for it).
    std::string videoPath;
    float position = 0;
    bool playing = false;
    std::shared_ptr<const engine::VideoFrame> picture;

    bool operator==(const DrawItem&) const = default;
};

using Drawing = std::vector<DrawItem>;

Drawing ReadDrawing(const engine::Scene& scene);

// Whether a text holds Myanmar (the presentation encoding, Myanmar digits or Unicode
// Myanmar) and so is drawn with the Myanmar font.
bool IsMyanmarText(const std::string& text);

// A text as the window draws it: Unicode Myanmar that nobody shaped (a language's own
// name shown whatever the language setting) is shaped into the presentation encoding,
// the only Myanmar the window's Myanmar font draws; other text unchanged.
std::string ShapedForDrawing(const std::string& text);

}  // namespace app
