/*
 * Does the work that screens and boxes share: a panel joins the back-key router when built, passes
 * its frame updates to it and leaves it when destroyed. The derived class supplies the canvas
 * group and the fade step. Children, input, items and opacity are switched by separate helpers, so
 * the derived class decides their order and timing.
 */
#include "shell/screens/fading_panel.h"

#include "engine/core/engine.h"

namespace shell {

// The router is looked up once and kept, so the destructor leaves the same router that was joined.
// With no running engine the pointer is null and the panel works without back-key routing.
FadingPanel::FadingPanel(BackKeyRouter::Kind kind) : router_(BackKeyRouter::Current()) {
    if (router_)
        router_->Join(this, kind);
    RegisterHandler("onBack", [this] { onBack(); });
}

FadingPanel::~FadingPanel() {
    if (router_)
        router_->Leave(this);
}

bool FadingPanel::AnswersBack() const {
    return bActive && !bDisableBackButton && isActiveAndEnabled();
}

void FadingPanel::Update() {
    if (router_)
        router_->Route();
}

void FadingPanel::SetChildrenActive(bool active) {
    // A copy: switching a child may change the list through its callbacks.
    auto children = gameObject()->children();
    for (const auto& child : children)
        child->SetActive(active);
}

void FadingPanel::SetPanelInput(bool on) {
    if (engine::CanvasGroup* group = PanelGroup()) {
        group->interactable = on;
        group->blocksRaycasts = on;
    }
}

void FadingPanel::CollectItemAnimators() {
    itemAnimators.clear();
    for (const auto& child : gameObject()->children())
        for (ItemAnimator* animator : child->GetComponentsInChildren<ItemAnimator>(true))
            itemAnimators.emplace_back(animator);
}

void FadingPanel::StopItemRoutines() {
    for (auto& animator : itemAnimators)
        if (animator)
            animator->StopAllCoroutines();
}

void FadingPanel::ShowItems(bool instant) {
    for (auto& animator : itemAnimators) {
        if (!animator)
            continue;
        if (instant) {
            animator->ShowAnimationsInstant();
        } else {
            animator->ShowAnimations();
        }
    }
}

void FadingPanel::HideItems(bool instant) {
    for (auto& animator : itemAnimators) {
        if (!animator)
            continue;
        if (instant) {
            animator->HideAnimationsIntant();
        } else {
            animator->HideAnimations(0);
        }
    }
}

void FadingPanel::WireButton(const engine::Ref<UI_Button>& button, const char* handler) {
    if (button)
        button->AddEventListener(gameObject(), handler, "onSelectionChanged");
}

void FadingPanel::FadeOpacity(float from, float to, double seconds, bool realtime,
                              std::function<void()> done) {
    // A hide soon after a show would otherwise leave two fades writing the same opacity, one
    // towards 1 and one towards 0.
    fade_.Cancel();
    // The callbacks may run after the panel is gone, so they test this reference instead of
    // relying on a bare pointer.
    engine::Ref<FadingPanel> self(this);
    fade_ = engine::Tweens::Value(gameObject(), from, to, seconds)
                .OnUpdate([self](const float& value) {
                    if (self)
                        self->ApplyFadeStep(value);
                })
                .SetEase(engine::Ease::Linear)
                .SetRealtime(realtime)
                .OnComplete([self, done = std::move(done)] {
                    if (self && done)
                        done();
                });
}

}  // namespace shell
