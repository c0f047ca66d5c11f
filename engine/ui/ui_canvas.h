#pragma once
// The UI's reference canvas of 1920x1080 units, its mapping to the screen, and where
// an object's rect transform puts it on that canvas (anchors in the parent's rect,
// the pivot, the size and the local scale, applied down the hierarchy). Screen and
// canvas points have their origin at the lower-left corner.

#include <functional>

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace engine {

// The placement of one object: its rect in its own local units and the mapping of
// those units onto the canvas (canvas = offset + scale * local).
struct UiFrame {
    Rect local;
    Vector2 offset;
    Vector2 scale{1, 1};

    Vector2 ToCanvas(Vector2 local) const {
        return {offset.x + scale.x * local.x, offset.y + scale.y * local.y};
    }
    Vector2 ToLocal(Vector2 canvas) const;
    // The object's rect on the canvas.
    Rect CanvasRect() const;
};

class Canvas {
  public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // The screen the canvas is shown on, in pixels: the device's drawing size (the
    // reference size unless a front end sets another). The canvas keeps its height of
    // 1080 units and takes the screen's aspect ratio.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 pixels);
    static float ScaleFactor();  // screen pixels per canvas unit
    static Vector2 ScreenToCanvas(Vector2 screen);
    static Vector2 CanvasToScreen(Vector2 canvas);
    // The frame of a root object's parent: the whole canvas.
    static UiFrame RootFrame();
};

// The frame of `child` inside its parent's frame.
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The frame of an object, walking up from the canvas.
UiFrame FrameOf(const GameObject* object);
// The anchored position that puts the object's pivot at a canvas point (its parent's
// frame, anchors and scale taken into account).
Vector2 AnchoredPositionAt(const GameObject* object, Vector2 canvasPoint);
// The object's rect on the canvas and in screen pixels.
Rect CanvasRectOf(const GameObject* object);
Rect ScreenRectOf(const GameObject* object);
// Where an object's pivot is on the canvas, measured from the canvas's centre: the UI's
// world position, in which widgets compare how far items are from a mark or the middle.
Vector2 CanvasWorldPosition(const GameObject* object);

// What the walk in draw order knows about an object: its frame, the combined values
// of the canvas groups above it (and on it), and the clip of the masks above it.
struct UiDrawState {
    UiFrame frame;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // canvas units, when clipped

    bool Visible() const { return alpha > 0; }
};

// Visits every active object of the scene in draw order: depth first, a parent
// before its children, later siblings over earlier ones. `visit` returns false to skip
// the object's children.
void VisitInDrawOrder(const Scene& scene,
                      const std::function<bool(GameObject&, const UiDrawState&)>& visit);

}  // namespace engine
