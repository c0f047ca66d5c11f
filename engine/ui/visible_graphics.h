#pragma once
// What a person sees of the UI now, decided in one place: the graphics that are drawn
// and seen, in draw order, each with its rect on the reference canvas, its opacity, the
// clip of the masks above it, whether an opaque cover hides it and whether the control
// it belongs to takes taps now. The window paints this list, the console prints it and
// the headless driver reads it, so the three never disagree.
//
// The rules:
// - seen: an enabled graphic on an active object whose opacity (the groups' alpha times
//   its colour's) adds at least half a step to an 8-bit picture, whose shown part (its
//   rect inside the masks above it and the canvas) is at least a canvas unit each way,
//   an image with something filled, a label with text;
// - covered: an opaque image or raw image (what lies beneath adds less than half a step)
//   that fills the whole canvas is drawn after it;
// - a video: a raw image that a video player with a video open draws onto; the video is
//   seen when that surface is;
// - takes taps: its control (the nearest enabled selectable on its object or above) is
//   interactable with every group above, and a tap at the centre of the
//   control's shown part goes to that control (nothing drawn over it catches the tap).

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/ui_canvas.h"
#include "engine/util/math.h"

namespace engine {

class Graphic;
class Label;
class Selectable;
class VideoPlayer;

// A graphic is seen from this opacity on; at this opacity or more it hides what lies
// beneath it.
inline constexpr float kSeenOpacity = 0.5f / 255;
inline constexpr float kOpaqueOpacity = 1 - kSeenOpacity;
// A shown part narrower or lower than this (canvas units) is scaled down to nothing.
inline constexpr float kSeenSize = 1;

struct VisibleGraphic {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;                  // its whole rect, canvas units, origin lower-left
    Vector2 scale{1, 1};        // canvas units per unit of the object (a label's font scales by it)
    float opacity = 1;          // the groups' alpha times the rendered colour's alpha
    bool clipped = false;       // the masks above it clip it to `clip`
    Rect clip;                  // canvas units, when clipped
    Rect shown;                 // the part of `rect` inside the clip and the canvas
    bool coversCanvas = false;  // opaque over the whole canvas: hides all drawn before it
    bool covered = false;       // an opaque full-canvas graphic is drawn after it
    Selectable* control = nullptr;  // the control it is part of, if any
    bool takesTaps = false;         // its control takes taps now
    VideoPlayer* video = nullptr;   // the player with a video open that draws onto it

    // Where a tap on it lands: the centre of its shown part, in screen pixels.
    Vector2 TapPoint() const;
};

// The scene's seen graphics, in draw order (covered ones included, marked).
std::vector<VisibleGraphic> VisibleGraphics(const Scene& scene);

// The part of the walk's object inside the masks above it and the canvas (empty when
// nothing of it is there).
Rect ShownRect(const UiDrawState& state);
bool IsSeenSize(const Rect& shown);

// Whether `object` is `ancestor` or lies below it.
bool IsWithin(const GameObject* object, const GameObject* ancestor);

// The control a tap on the object goes to: the nearest enabled selectable on it or
// above it (null for none).
Selectable* ControlOf(const GameObject* object);

// The text a control shows: the first seen, uncovered label on it or inside it (null
// for none).
const Label* TextShownOn(const std::vector<VisibleGraphic>& seen, const Selectable& control);

// Whether a tap at a screen point reaches `target`: the topmost thing hit there is the
// target, lies inside it, or holds it.
bool TapReaches(const GameObject& target, Vector2 screenPoint);

}  // namespace engine
