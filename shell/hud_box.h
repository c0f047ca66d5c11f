#pragma once
// Base of every popup box: a panel over the current screen that shows by switching its
// children on and fading in, and hides by fading out and later switching them off. It
// keeps the application-wide popup flag and answers the back key while it shows.
//
// The popup flag stays set while any box holds it: a box holds it from its show until it
// is put away (or hidden at once), so one box finishing its hide leaves another showing
// box answering the back key.

#include <cstdint>
#include <vector>

#include "engine/canvas_group.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_event.h"
#include "shell/item_animator.h"
#include "shell/ui_button.h"

namespace shell {

class HUDBox : public engine::Component {
  public:
    static constexpr double kShowSeconds = 0.3;
    static constexpr double kHideSeconds = 0.25;
    static constexpr double kPutAwaySeconds = 0.5;

    engine::Ref<UI_Button> btnBack;
    engine::Ref<UI_Button> btnEnter;
    bool bDisableBackButton = false;
    bool bManualAssignAnimator = false;
    bool bHideOnStart = true;
    engine::Ref<engine::GameObject> mainParent;
    std::vector<engine::Ref<ItemAnimator>> itemAnimators;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::RectTransform* rectTransform = nullptr;
    bool bActive = false;
    float curAlpha = 0;
    engine::UiEvent<> onHUDClicked;

    HUDBox();
    ~HUDBox() override;

    virtual void Started() {}
    virtual void Awaked() {}
    // Touch subscriptions of the 3D input join here once it exists.
    virtual void OnScriptEnable() {}
    virtual void OnScriptDisable() {}
    virtual void onBack() { Hide(); }
    virtual void Show(bool bInstant);
    virtual void Show();
    virtual void Hide();
    virtual void Hide(bool bInstant);
    virtual void onShowed() {}
    virtual void onHided();
    virtual void onEnter();
    virtual void DeactivatePopupBox();

    void OnCanvasAlphaUpdate(float val);

    // A showing box that takes the back key: the screens leave the key to it.
    static bool AnyBoxAnswersBack();
    // Of the showing boxes that take the back key, the one drawn topmost.
    static HUDBox* TopmostBoxAnsweringBack();
    // The holders of GlobalVariables::bShowingPopupBox: the flag is set while one holds it.
    static void HoldPopupFlag(const void* holder);
    static void ReleasePopupFlag(const void* holder);
    static size_t PopupFlagHolders();
    // The frame in which a box or a screen last acted on the back key: one press acts on
    // one thing, so nothing else takes that press.
    static uint64_t BackHandledFrame() { return backHandledFrame_; }
    static void MarkBackHandled();

    void Awake() override;
    void Start() override;
    void OnEnable() override { OnScriptEnable(); }
    void OnDisable() override { OnScriptDisable(); }
    void Update() override;
    void OnDestroy() override { ReleasePopupFlag(this); }

  protected:
    bool AnswersBack() const;
    void SetChildrenActive(bool active);
    void SetGroupInput(bool on);
    // Children on, popup flag set, input on, bActive: the common part of both shows.
    void BeginShow();
    engine::Tween fade_;

  private:
    void StartFade(float to, double seconds, bool realtime, bool showing);
    static inline uint64_t backHandledFrame_ = 0;
};

}  // namespace shell
