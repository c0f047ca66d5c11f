#include "shell/hud_box.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "shell/global_variables.h"

namespace shell {

namespace {

std::vector<HUDBox*>& LiveBoxes() {
    static std::vector<HUDBox*> boxes;
    return boxes;
}

// Where an object comes in drawing order: the sibling indices from its root down. A
// later key is drawn over an earlier one.
std::vector<int> DrawOrderKey(const engine::GameObject* object) {
    std::vector<int> key;
    for (const engine::GameObject* o = object; o; o = o->parent())
        key.insert(key.begin(), o->SiblingIndex());
    return key;
}

std::vector<const void*>& FlagHolders() {
    static std::vector<const void*> holders;
    return holders;
}

}  // namespace

HUDBox::HUDBox() {
    LiveBoxes().push_back(this);
    RegisterHandler("DeactivatePopupBox", [this] { DeactivatePopupBox(); });
    RegisterHandler("onBack", [this] { onBack(); });
    RegisterHandler("onEnter", [this] { onEnter(); });
    RegisterHandler("Hide", [this] { Hide(); });
}

HUDBox::~HUDBox() {
    std::erase(LiveBoxes(), this);
    std::erase(FlagHolders(), static_cast<const void*>(this));
}

void HUDBox::HoldPopupFlag(const void* holder) {
    auto& holders = FlagHolders();
    if (std::find(holders.begin(), holders.end(), holder) == holders.end())
        holders.push_back(holder);
    GlobalVariables::bShowingPopupBox = true;
}

void HUDBox::ReleasePopupFlag(const void* holder) {
    auto& holders = FlagHolders();
    auto it = std::find(holders.begin(), holders.end(), holder);
    if (it == holders.end())
        return;
    holders.erase(it);
    GlobalVariables::bShowingPopupBox = !holders.empty();
}

size_t HUDBox::PopupFlagHolders() {
    return FlagHolders().size();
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
    if (!bManualAssignAnimator) {
        itemAnimators.clear();
        for (ItemAnimator* animator : gameObject()->GetComponentsInChildren<ItemAnimator>(true))
            itemAnimators.emplace_back(animator);
    }
    Awaked();
    if (bHideOnStart)
        Hide();
}

void HUDBox::Start() {
    if (btnBack)
        btnBack->AddEventListener(gameObject(), "onBack", "onSelectionChanged");
    if (btnEnter)
        btnEnter->AddEventListener(gameObject(), "onEnter", "onSelectionChanged");
    Started();
}

bool HUDBox::AnswersBack() const {
    return bActive && !bDisableBackButton && GlobalVariables::bShowingPopupBox &&
           isActiveAndEnabled();
}

bool HUDBox::AnyBoxAnswersBack() {
    return std::any_of(LiveBoxes().begin(), LiveBoxes().end(), [](const HUDBox* box) {
        return !box->IsDestroyed() && box->gameObject() && box->AnswersBack();
    });
}

HUDBox* HUDBox::TopmostBoxAnsweringBack() {
    HUDBox* top = nullptr;
    std::vector<int> topKey;
    for (HUDBox* box : LiveBoxes()) {
        if (box->IsDestroyed() || !box->gameObject() || !box->AnswersBack())
            continue;
        std::vector<int> key = DrawOrderKey(box->gameObject());
        if (!top || key > topKey) {
            top = box;
            topKey = std::move(key);
        }
    }
    return top;
}

void HUDBox::Update() {
    // One press acts on one box: the one drawn over the others.
    if (AnswersBack() && engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        backHandledFrame_ != engine::Time::frameCount() && TopmostBoxAnsweringBack() == this) {
        MarkBackHandled();
        onBack();
    }
}

void HUDBox::MarkBackHandled() {
    backHandledFrame_ = engine::Time::frameCount();
}

void HUDBox::SetChildrenActive(bool active) {
    // A copy: switching a child may change the list through its callbacks.
    auto children = gameObject()->children();
    for (const auto& child : children)
        child->SetActive(active);
}

void HUDBox::SetGroupInput(bool on) {
    if (canvasGroup) {
        canvasGroup->interactable = on;
        canvasGroup->blocksRaycasts = on;
    }
}

void HUDBox::BeginShow() {
    SetChildrenActive(true);
    // Shown again before it was put away: the pending put-away would switch it off, and
    // its items' pending hides would hide them under the showing box.
    CancelInvoke("DeactivatePopupBox");
    for (auto& animator : itemAnimators)
        if (animator)
            animator->StopAllCoroutines();
    HoldPopupFlag(this);
    SetGroupInput(true);
    bActive = true;
}

void HUDBox::OnCanvasAlphaUpdate(float val) {
    curAlpha = val;
    if (canvasGroup)
        canvasGroup->alpha = val;
}

void HUDBox::StartFade(float to, double seconds, bool realtime, bool showing) {
    fade_.Cancel();
    engine::Ref<HUDBox> self(this);
    fade_ = engine::Tweens::Value(gameObject(), curAlpha, to, seconds)
                .OnUpdate([self](const float& value) {
                    if (self)
                        self->OnCanvasAlphaUpdate(value);
                })
                .SetEase(engine::Ease::Linear)
                .SetRealtime(realtime)
                .OnComplete([self, showing] {
                    if (!self)
                        return;
                    if (showing) {
                        self->onShowed();
                    } else {
                        self->onHided();
                    }
                });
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
    for (auto& animator : itemAnimators)
        if (animator)
            animator->ShowAnimationsInstant();
}

void HUDBox::Show() {
    BeginShow();
    StartFade(1.0f, kShowSeconds, false, true);
    for (auto& animator : itemAnimators)
        if (animator)
            animator->ShowAnimations();
}

void HUDBox::Hide() {
    for (auto& animator : itemAnimators)
        if (animator)
            animator->HideAnimations(0);
    StartFade(0.0f, kHideSeconds, true, false);
    SetGroupInput(false);
    bActive = false;
}

void HUDBox::Hide(bool bInstant) {
    if (!bInstant) {
        Hide();
        return;
    }
    for (auto& animator : itemAnimators)
        if (animator)
            animator->HideAnimationsIntant();
    fade_.Cancel();
    if (canvasGroup)
        canvasGroup->alpha = 0;
    SetChildrenActive(false);
    // Switched off at once, so no longer showing: it lets go of the popup flag.
    ReleasePopupFlag(this);
    SetGroupInput(false);
    bActive = false;
}

void HUDBox::onHided() {
    // The popup flag stays held during this delay: 0.25 s of fade plus 0.5 s here make about 0.75
    // s from the start of the hide.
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
