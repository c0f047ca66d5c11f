#pragma once
// Base of every popup box: a panel over the current screen that shows by switching its
// children on and fading in, and hides by fading out and later switching them off. It
// keeps the application-wide popup flag and answers the back key while it shows.
//
// The popup flag stays set while any box holds it: a box holds it from its show until it
// is put away (or hidden at once), so one box finishing its hide leaves another showing
// box answering the back key.

#include <cstdint>

#include "engine/core/event_bus.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event.h"
#include "shell/input/touch_info.h"
#include "shell/screens/fading_panel.h"

namespace shell {

class HUDBox : public FadingPanel {
  public:
    static constexpr double kShowSeconds = 0.3;
    static constexpr double kHideSeconds = 0.25;
    static constexpr double kPutAwaySeconds = 0.5;

    engine::Ref<UI_Button> btnEnter;
    bool bManualAssignAnimator = false;
    bool bHideOnStart = true;
    engine::Ref<engine::GameObject> mainParent;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::RectTransform* rectTransform = nullptr;
    float curAlpha = 0;
    engine::UiEvent<> onHUDClicked;

    HUDBox();

    virtual void Started() {}
    virtual void Awaked() {}
    // Listen to, and stop listening to, the end of a 3D touch ("CancelledOnScreen3D").
    virtual void OnScriptEnable();
    virtual void OnScriptDisable();
    // The end of a 3D touch while the box is enabled: nothing by default.
    virtual void OnCancelledOnScreen3D(TouchInfo3D) {}
    void onBack() override { Hide(); }
    virtual void Show(bool bInstant);
    virtual void Show();
    virtual void Hide();
    virtual void Hide(bool bInstant);
    virtual void onShowed() {}
    virtual void onHided();
    virtual void onEnter();
    virtual void DeactivatePopupBox();

    void OnCanvasAlphaUpdate(float val);

    // Of the showing boxes that take the back key, the one drawn topmost.
    static HUDBox* TopmostBoxAnsweringBack();
    // The holders of GlobalVariables::bShowingPopupBox: the flag is set while one holds it.
    static void HoldPopupFlag(const void* holder);
    static void ReleasePopupFlag(const void* holder);
    static size_t PopupFlagHolders();
    // The frame in which a box or a screen last acted on the back key: one press acts on
    // one thing, so nothing else takes that press.
    static uint64_t BackHandledFrame();
    static void MarkBackHandled();

    void Awake() override;
    void Start() override;
    void OnEnable() override { OnScriptEnable(); }
    void OnDisable() override { OnScriptDisable(); }
    void OnDestroy() override { ReleasePopupFlag(this); }

    // A box takes the back key only while it holds the popup flag.
    bool AnswersBack() const override;

  protected:
    engine::CanvasGroup* PanelGroup() const override { return canvasGroup.get(); }
    void ApplyFadeStep(float alpha) override { OnCanvasAlphaUpdate(alpha); }
    // Children on, popup flag set, input on, bActive: the common part of both shows.
    void BeginShow();
    // A box that closes itself some seconds after each showing: a showing drops the
    // pending close of the showing before, so a box shown again stays its full time.
    void HideItselfAfter(double seconds);

  private:
    engine::Subscription cancelledOnScreen3D_;
};

}  // namespace shell
