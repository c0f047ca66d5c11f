#include "shell/widgets/scroll_rect_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_canvas.h"

namespace shell {

namespace {

// The spacing of a row of items: the distance between the first two, as a whole number
// (0 with fewer than two).
int Spacing(const std::vector<engine::Ref<engine::GameObject>>& items) {
    if (items.size() < 2 || !items[0] || !items[1])
        return 0;
    return static_cast<int>(std::fabs(items[1]->rectTransform().anchoredPosition.x -
                                      items[0]->rectTransform().anchoredPosition.x));
}

// The index of the smallest distance, the last one on ties; -1 for none.
int Nearest(const std::vector<float>& distances) {
    int nearest = -1;
    for (size_t i = 0; i < distances.size(); ++i) {
        if (nearest < 0 || distances[i] <= distances[static_cast<size_t>(nearest)])
            nearest = static_cast<int>(i);
    }
    return nearest;
}

float CanvasX(const engine::GameObject* object) {
    return engine::CanvasWorldPosition(object).x;
}

// Moves the panel's anchored x a share of the way to `target`, the share growing with
// the frame's time.
void SnapTowards(engine::GameObject& panel, float target, float rate) {
    float& x = panel.rectTransform().anchoredPosition.x;
    const float t = std::clamp(engine::Time::deltaTime() * rate, 0.0f, 1.0f);
    x += (target - x) * t;
}

}  // namespace

void ScrollRectSnap::Start() {
    btnLength = maxButtons = static_cast<int>(transforms.size());
    btnDistnace = Spacing(transforms);
    distance.assign(transforms.size(), 0);
    distReposition.assign(transforms.size(), 0);
}

void ScrollRectSnap::Update() {
    if (!panel || !center || transforms.empty())
        return;
    distance.resize(transforms.size());
    distReposition.resize(transforms.size());
    const float centerX = CanvasX(center.get());
    const int count = static_cast<int>(transforms.size());
    const float span = static_cast<float>(btnDistnace) * static_cast<float>(count);
    for (size_t i = 0; i < transforms.size(); ++i) {
        engine::GameObject* item = transforms[i].get();
        if (!item) {
            distance[i] = distReposition[i] = INFINITY;
            continue;
        }
        distReposition[i] = centerX - CanvasX(item);
        distance[i] = std::fabs(distReposition[i]);
        // An item more than half the carousel away goes round to the other end.
        if (bUnlimitedScrolling && span > 0) {
            if (distReposition[i] > span / 2)
                item->rectTransform().anchoredPosition.x += span;
            else if (distReposition[i] < -span / 2)
                item->rectTransform().anchoredPosition.x -= span;
        }
    }
    const int nearest = Nearest(distance);
    if (nearest < 0 || !transforms[static_cast<size_t>(nearest)])
        return;
    minButtonNum = nearest;
    if (!dragging) {
        const float itemX =
            transforms[static_cast<size_t>(nearest)]->rectTransform().anchoredPosition.x;
        SnapTowards(*panel, -std::trunc(itemX), kSnapRate);
    }
}

void ScrollRectSnap::GoToIndex(int index) {
    if (!panel || transforms.empty())
        return;
    index = std::clamp(index, 0, static_cast<int>(transforms.size()) - 1);
    engine::Tweens::AnchoredPosition(
        panel.get(), {-static_cast<float>(btnDistnace) * static_cast<float>(index), 0},
        kGoToSeconds)
        .SetEase(engine::Ease::OutQuart);
}

void UI_SnapScrollRect::Start() {
    btnDistance = Spacing(buttons);
    distances.assign(buttons.size(), 0);
}

void UI_SnapScrollRect::Update() {
    if (!panel || !center || buttons.empty())
        return;
    distances.resize(buttons.size());
    const float centerX = CanvasX(center.get());
    for (size_t i = 0; i < buttons.size(); ++i)
        distances[i] = buttons[i] ? std::fabs(centerX - CanvasX(buttons[i].get())) : INFINITY;
    const int nearest = Nearest(distances);
    if (nearest < 0)
        return;
    btnMinNum = nearest;
    if (!dragging)
        SnapTowards(*panel, -static_cast<float>(btnDistance) * static_cast<float>(btnMinNum),
                    kSnapRate);
}

}  // namespace shell
