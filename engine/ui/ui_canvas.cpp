/*
 * Computes where objects lie by passing a frame from the canvas root down through each parent, and
 * walks the scene in draw order with that frame and the inherited group and mask state. Nothing is
 * cached: every query reads the current screen size and rect transforms again, so a change shows
 * at the next call. Local units become canvas units through a frame, and canvas units become
 * screen pixels through one uniform factor.
 */
#include "engine/ui/ui_canvas.h"

#include <vector>

#include "engine/platform/device.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

// An axis scaled to zero has no inverse, so it answers 0 instead of dividing by zero.
Vector2 UiFrame::ToLocal(Vector2 canvas) const {
    return {scale.x != 0 ? (canvas.x - offset.x) / scale.x : 0,
            scale.y != 0 ? (canvas.y - offset.y) / scale.y : 0};
}

// A negative scale swaps the two corners, so they are sorted per axis to keep width and height
// from turning negative.
Rect UiFrame::CanvasRect() const {
    Vector2 a = ToCanvas({local.x, local.y});
    Vector2 b = ToCanvas({local.x + local.width, local.y + local.height});
    float x0 = a.x < b.x ? a.x : b.x;
    float y0 = a.y < b.y ? a.y : b.y;
    float x1 = a.x < b.x ? b.x : a.x;
    float y1 = a.y < b.y ? b.y : a.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 Canvas::ScreenSize() {
    int width = Device::ScreenWidth(), height = Device::ScreenHeight();
    // The fallback covers both sides together, which keeps the height positive for the divisions
    // in ScaleFactor and RootFrame.
    if (width <= 0 || height <= 0)
        return {kReferenceWidth, kReferenceHeight};
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Canvas::SetScreenSize(Vector2 pixels) {
    // Sizes under one pixel would truncate to 0 in the casts, so they are ignored and the old
    // resolution stays.
    if (pixels.x >= 1 && pixels.y >= 1) {
        Device::SetResolution(static_cast<int>(pixels.x), static_cast<int>(pixels.y),
                              Device::FullScreen());
    }
}

float Canvas::ScaleFactor() {
    return ScreenSize().y / kReferenceHeight;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    return screen * (1.0f / ScaleFactor());
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) {
    return canvas * ScaleFactor();
}

UiFrame Canvas::RootFrame() {
    Vector2 screen = ScreenSize();
    UiFrame frame;
    // The height is fixed and the width follows the aspect ratio: a 1280x960 screen gives a canvas
    // of 1440x1080.
    frame.local = {0, 0, screen.x * kReferenceHeight / screen.y, kReferenceHeight};
    return frame;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    const RectTransform& rt = const_cast<GameObject&>(child).rectTransform();
    const Rect& p = parent.local;
    float ax0 = p.x + p.width * rt.anchorMin.x;
    float ax1 = p.x + p.width * rt.anchorMax.x;
    float ay0 = p.y + p.height * rt.anchorMin.y;
    float ay1 = p.y + p.height * rt.anchorMax.y;
    // The size is the span between the anchors plus sizeDelta: anchors 0 and 1 in a parent 200
    // wide with a sizeDelta of -20 give 180. When both anchors coincide, sizeDelta is the whole
    // size.
    Vector2 size{ax1 - ax0 + rt.sizeDelta.x, ay1 - ay0 + rt.sizeDelta.y};
    // The pivot's place in the parent's local units; the object's own scale applies
    // around it.
    Vector2 pivot{ax0 + (ax1 - ax0) * rt.pivot.x + rt.anchoredPosition.x,
                  ay0 + (ay1 - ay0) * rt.pivot.y + rt.anchoredPosition.y};
    const Vector3& ls = const_cast<GameObject&>(child).transform().localScale;
    UiFrame frame;
    // The rect stays in the parent's coordinates rather than starting at zero, so the children's
    // anchors must add p.x and p.y.
    frame.local = {pivot.x - size.x * rt.pivot.x, pivot.y - size.y * rt.pivot.y, size.x, size.y};
    frame.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    // Chosen so that the pivot stays put under the object's own scale. With an unscaled parent at
    // offset 0, pivot 100 and scale 0.5, the offset is 50, and local 100 maps to 50 + 0.5 * 100 =
    // 100.
    frame.offset = {parent.offset.x + parent.scale.x * pivot.x * (1 - ls.x),
                    parent.offset.y + parent.scale.y * pivot.y * (1 - ls.y)};
    return frame;
}

// Inverts the pivot formula of ChildFrame: the point goes into the parent's local units, then the
// anchors' reference point is subtracted. The object's own scale plays no part, since it leaves
// the pivot in place. The object must not be null.
Vector2 AnchoredPositionAt(const GameObject* object, Vector2 canvasPoint) {
    GameObject* parent = object->parent();
    UiFrame frame = parent ? FrameOf(parent) : Canvas::RootFrame();
    Vector2 local = frame.ToLocal(canvasPoint);
    const RectTransform& rt = const_cast<GameObject*>(object)->rectTransform();
    const Rect& p = frame.local;
    float ax0 = p.x + p.width * rt.anchorMin.x;
    float ax1 = p.x + p.width * rt.anchorMax.x;
    float ay0 = p.y + p.height * rt.anchorMin.y;
    float ay1 = p.y + p.height * rt.anchorMax.y;
    return {local.x - (ax0 + (ax1 - ax0) * rt.pivot.x), local.y - (ay0 + (ay1 - ay0) * rt.pivot.y)};
}

UiFrame FrameOf(const GameObject* object) {
    if (!object)
        return Canvas::RootFrame();
    // Parents are collected from the object upwards but applied in reverse, because each frame
    // needs its parent's finished first.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o; o = o->parent())
        chain.push_back(o);
    UiFrame frame = Canvas::RootFrame();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = ChildFrame(frame, **it);
    return frame;
}

Vector2 CanvasWorldPosition(const GameObject* object) {
    if (!object)
        return {};
    const UiFrame frame = FrameOf(object);
    const RectTransform& rt = const_cast<GameObject*>(object)->rectTransform();
    // The frame maps the pivot to the same canvas point whatever the object's own scale, so a
    // widget that is zoomed in place keeps its world position.
    const Vector2 pivot = frame.ToCanvas({frame.local.x + frame.local.width * rt.pivot.x,
                                          frame.local.y + frame.local.height * rt.pivot.y});
    const Rect canvas = Canvas::RootFrame().local;
    return {pivot.x - canvas.width / 2, pivot.y - canvas.height / 2};
}

Rect CanvasRectOf(const GameObject* object) {
    return FrameOf(object).CanvasRect();
}

Rect ScreenRectOf(const GameObject* object) {
    Rect r = CanvasRectOf(object);
    float s = Canvas::ScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

namespace {
// Handles one object and then its subtree. An inactive or destroyed object ends the walk here, so
// its children are not visited either.
void Visit(GameObject& object, const UiDrawState& parent,
           const std::function<bool(GameObject&, const UiDrawState&)>& visit) {
    if (!object.activeSelf() || object.IsDestroyed())
        return;
    // A copy for each object keeps its groups and masks from leaking into its siblings.
    UiDrawState state = parent;
    state.frame = ChildFrame(parent.frame, object);
    bool masks = false;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (c->IsDestroyed() || !c->enabled())
            continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            // Such a group overwrites what came from above, including an earlier group on this
            // same object; other groups multiply alpha and can only switch the flags off. Parent
            // alpha 0.5 with group alpha 0.5 gives 0.25, or 0.5 when parents are ignored.
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.interactable = group->interactable;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.interactable = state.interactable && group->interactable;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        } else if (dynamic_cast<RectMask2D*>(c)) {
            masks = true;
        }
    }
    if (!visit(object, state))
        return;
    // The mask is added only after the visit, so it clips the children and not the object that
    // carries it. Nested masks narrow the clip to their overlap; the first one has no earlier clip
    // to intersect with.
    if (masks) {
        const Rect own = state.frame.CanvasRect();
        state.clip = state.clipped ? own.Intersection(state.clip) : own;
        state.clipped = true;
    }
    for (const auto& child : object.children())
        Visit(*child, state, visit);
}
}  // namespace

void VisitInDrawOrder(const Scene& scene,
                      const std::function<bool(GameObject&, const UiDrawState&)>& visit) {
    UiDrawState root;
    root.frame = Canvas::RootFrame();
    for (const auto& object : scene.roots())
        Visit(*object, root, visit);
}

}  // namespace engine
