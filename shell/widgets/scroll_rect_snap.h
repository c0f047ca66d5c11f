#pragma once
// Two horizontal carousels that settle on the item nearest a centre mark once the
// user lets go: `ScrollRectSnap` can wrap its items round for endless scrolling and go
// to an item by index; `UI_SnapScrollRect` snaps along a row of evenly spaced buttons.
// The scene binds StartDrag and EndDrag to the list's drag events.
//
// Positions are compared on the canvas (engine::CanvasWorldPosition); on equal
// distances the later item is the nearest. Either carousel with no items does nothing.

#include <vector>

#include "engine/scene/scene.h"

namespace shell {

class ScrollRectSnap : public engine::Component {
  public:
    static constexpr float kSnapRate = 20;
    static constexpr double kGoToSeconds = 0.5;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> center;
    std::vector<engine::Ref<engine::GameObject>> transforms;
    bool bUnlimitedScrolling = false;
    std::vector<float> distance;
    std::vector<float> distReposition;
    bool dragging = false;
    int btnDistnace = 0;
    int btnLength = 0;
    int maxButtons = 0;
    int minButtonNum = 0;

    // Slides the panel to the item at `index`, clamped to the items there are.
    void GoToIndex(int index);
    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    void Start() override;
    void Update() override;
};

class UI_SnapScrollRect : public engine::Component {
  public:
    static constexpr float kSnapRate = 10;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> center;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    std::vector<float> distances;
    bool dragging = false;
    int btnDistance = 0;
    int btnMinNum = 0;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }

    void Start() override;
    void Update() override;
};

}  // namespace shell
