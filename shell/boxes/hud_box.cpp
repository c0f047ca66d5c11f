#include "shell/boxes/hud_box.h"

#include "engine/core/engine.h"
#include "shell/input/input_manager_3d.h"
#include "shell/state/global_variables.h"

namespace shell {

HUDBox::HUDBox() : FadingPanel(BackKeyRouter::Kind::Box) {
    RegisterHandler("DeactivatePopupBox", [this] { DeactivatePopupBox(); });
    RegisterHandler("onEnter", [this] { onEnter(); });
    RegisterHandler("Hide", [this] { Hide(); });
}

void HUDBox::HoldPopupFlag(const void* holder) {
    if (BackKeyRouter* router = BackKeyRouter::Current()) {
        router->HoldPopupFlag(holder);
    } else {
        GlobalVariables::bShowingPopupBox = true;
    }
}

void HUDBox::ReleasePopupFlag(const void* holder) {
    if (BackKeyRouter* router = BackKeyRouter::Current())
        router->ReleasePopupFlag(holder);
}

size_t HUDBox::PopupFlagHolders() {
    BackKeyRouter* router = BackKeyRouter::Current();
    return router ? router->popupFlagHolders() : 0;
}

uint64_t HUDBox::BackHandledFrame() {
    BackKeyRouter* router = BackKeyRouter::Current();
    return router ? router->handledFrame() : 0;
}

void HUDBox::MarkBackHandled() {
    if (BackKeyRouter* router = BackKeyRouter::Current())
        router->MarkHandled();
}

void HUDBox::OnScriptEnable() {
    engine::Ref<HUDBox> self(this);
    cancelledOnScreen3D_ = engine::Subscription(engine::EventBus::AddListener<TouchInfo3D>(
        InputManager3D::kCancelledOnScreen3D,
        [self](TouchInfo3D touchInfo) {
            if (self)
                self->OnCancelledOnScreen3D(touchInfo);
        },
        this));
}

void HUDBox::OnScriptDisable() {
    cancelledOnScreen3D_.Reset();
}

void HUDBox::Awake() {
    rectTransform = &gameObject()->rectTransform();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (mainParent) {
        gameObject()->SetParent(mainParent.get());
        rectTransform->anchoredPosition = {0, 0};
        rectTransform->sizeDelta = {0, 0};
        gameObject()->transform().localScale = engine::Vector3::One();
    }
    if (!bManualAssignAnimator)
        CollectItemAnimators();
    Awaked();
    if (bHideOnStart)
        Hide();
}

void HUDBox::Start() {
    WireButton(btnBack, "onBack");
    WireButton(btnEnter, "onEnter");
    Started();
}

bool HUDBox::AnswersBack() const {
    return FadingPanel::AnswersBack() && GlobalVariables::bShowingPopupBox;
}

HUDBox* HUDBox::TopmostBoxAnsweringBack() {
    BackKeyRouter* router = BackKeyRouter::Current();
    return router ? static_cast<HUDBox*>(router->TopmostBoxAnsweringBack()) : nullptr;
}

void HUDBox::BeginShow() {
    SetChildrenActive(true);
    // Shown again before it was put away: the pending put-away would switch it off, and
    // its items' pending hides would hide them under the showing box.
    CancelInvoke("DeactivatePopupBox");
    StopItemRoutines();
    HoldPopupFlag(this);
    SetPanelInput(true);
    bActive = true;
}

void HUDBox::HideItselfAfter(double seconds) {
    CancelInvoke("Hide");
    Invoke("Hide", seconds);
}

void HUDBox::OnCanvasAlphaUpdate(float val) {
    curAlpha = val;
    if (canvasGroup)
        canvasGroup->alpha = val;
}

void HUDBox::Show(bool bInstant) {
    if (!bInstant) {
        Show();
        return;
    }
    BeginShow();
    fade_.Cancel();
    if (canvasGroup)
        canvasGroup->alpha = 1;
    ShowItems(true);
}

void HUDBox::Show() {
    BeginShow();
    FadeOpacity(curAlpha, 1.0f, kShowSeconds, false, [this] { onShowed(); });
    ShowItems(false);
}

void HUDBox::Hide() {
    HideItems(false);
    FadeOpacity(curAlpha, 0.0f, kHideSeconds, true, [this] { onHided(); });
    SetPanelInput(false);
    bActive = false;
}

void HUDBox::Hide(bool bInstant) {
    if (!bInstant) {
        Hide();
        return;
    }
    HideItems(true);
    fade_.Cancel();
    if (canvasGroup)
        canvasGroup->alpha = 0;
    SetChildrenActive(false);
    // Switched off at once, so no longer showing: it lets go of the popup flag.
    ReleasePopupFlag(this);
    SetPanelInput(false);
    bActive = false;
}

void HUDBox::onHided() {
    Invoke("DeactivatePopupBox", kPutAwaySeconds);
}

void HUDBox::onEnter() {
    if (onHUDClicked.ListenerCount() > 0)
        onHUDClicked.Invoke();
}

void HUDBox::DeactivatePopupBox() {
    ReleasePopupFlag(this);
    SetChildrenActive(false);
}

}  // namespace shell
