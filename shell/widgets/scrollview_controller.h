#pragma once
// Watches a scroll list for a pull held past its top or bottom edge: held for half a
// second, at least 150 units past the edge, it asks its listener once to refresh
// ("OnRefreshFromScrollbar", a pull past the top) or to load the next page
// ("OnNextPageFromScrollbar", a pull past the bottom). Another request waits until the
// list has been back within its edges; letting go of the touch restarts the count.

#include "engine/core/event_bus.h"
#include "engine/scene/scene.h"
#include "shell/input/touch_info.h"

namespace shell {

class ScrollviewController : public engine::Component {
  public:
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kPullDistance = 150;
    static constexpr const char* kOnRefresh = "OnRefreshFromScrollbar";
    static constexpr const char* kOnNextPage = "OnNextPageFromScrollbar";

    engine::Ref<engine::GameObject> contents;
    float offsetPosY = 800;
    float elapsedTime = 0;
    bool bRefreshing = false;
    bool bLoading = false;
    bool bCompleted = false;
    bool bShowingLoadingBar = false;
    float contentHeight = -1;

    engine::GameObject* listener() const { return listener_.get(); }
    void listener(engine::GameObject* value) { listener_ = value; }

    // Sets the listener that receives the pull requests.
    void CalculateHeight(engine::GameObject* newListener) { listener_ = newListener; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResetPull();
    engine::Ref<engine::GameObject> listener_;
    engine::Subscription cancelledOnScreen_;
};

}  // namespace shell
