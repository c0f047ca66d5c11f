#include "shell/widgets/scrollview_controller.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_canvas.h"
#include "shell/input/input_manager.h"

namespace shell {

namespace {
// Frame times added up in float fall a hair short of a round sum.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

void ScrollviewController::ResetPull() {
    elapsedTime = 0;
    bRefreshing = false;
    bLoading = false;
}

void ScrollviewController::Update() {
    if (!listener_ || !contents)
        return;
    contentHeight = offsetPosY + engine::FrameOf(contents.get()).local.height / 2;
    if (bCompleted) {
        ResetPull();
        bShowingLoadingBar = false;
        return;
    }
    const float y = contents->rectTransform().anchoredPosition.y;
    if (y > contentHeight) {
        bLoading = true;  // pulled past the bottom
    } else if (y < -contentHeight) {
        bRefreshing = true;  // pulled past the top
    } else {
        ResetPull();
        bShowingLoadingBar = false;
        return;
    }
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime + kTimeSlack < kHoldSeconds || bShowingLoadingBar)
        return;
    // How far the content is past the edge it crossed.
    const float pulled = bLoading ? y - contentHeight : -contentHeight - y;
    if (pulled < kPullDistance)
        return;
    bShowingLoadingBar = true;
    listener_->SendMessage(bLoading ? kOnNextPage : kOnRefresh);
}

void ScrollviewController::OnEnable() {
    engine::Ref<ScrollviewController> self(this);
    cancelledOnScreen_ = engine::Subscription(engine::EventBus::AddListener<TouchInfo>(
        InputManager::kCancelledOnScreen,
        [self](TouchInfo) {
            if (self)
                self->ResetPull();
        },
        this));
}

void ScrollviewController::OnDisable() {
    cancelledOnScreen_.Reset();
}

}  // namespace shell
