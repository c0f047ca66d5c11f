#pragma once
// A text component that wraps a button control: a click calls a handler by name on a
// listener object with the button's index, under the application's one click lock.
// Pressing scales it up a little; a button just enabled ignores clicks for 0.7 s.

#include <string>

#include "engine/media/audio.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/tap_gate.h"
#include "engine/ui/ui_selectable.h"
#include "engine/ui/ui_toggle.h"
#include "engine/util/math.h"
#include "shell/widgets/font_selector.h"

namespace shell {

class UI_Button : public FontSelector,
                  public engine::IPointerDownHandler,
                  public engine::IPointerExitHandler,
                  public engine::IPointerEnterHandler,
                  public engine::TapGate {
  public:
    static constexpr double kClickLockSeconds = 0.6;
    static constexpr double kEnableLockSeconds = 0.7;
    static constexpr float kPressScale = 1.05f;

    engine::Ref<engine::Button> btnMain;
    engine::Ref<engine::Toggle> uiToggle;
    engine::Ref<engine::Image> icon;
    engine::Color origIconColor = engine::Color::White();
    engine::Ref<engine::GameObject> listener;
    bool bScaleOnClicked = true;
    engine::AudioClipRef audioHover;    // the press sound
    engine::AudioClipRef audioClicked;  // the click sound
    int btnIndex = -1;
    engine::Vector3 origScale = engine::Vector3::One();
    std::string message;
    std::string popupMessage;
    bool bCanClick = true;

    UI_Button();

    // Stores the listener object and the handler names (the second is kept, not called).
    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage,
                          const std::string& newPopupMessage);
    void SetInteractable(bool val);
    void SetButtonColor(engine::Color color);
    void SetIconColor(engine::Color color);
    void ResetIconColor();
    // Find the toggle control only; nothing calls them.
    bool IsToggleOn();
    void SetToggle(bool);
    // Reopens this button's lock and the global one.
    void SetClickable();

    void Awaked() override;
    void Started() override {}
    virtual void onClicked();
    virtual void onSelectionChanged() {}
    void OnPointerEnter(const engine::PointerEventData&) override {}
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerExit(const engine::PointerEventData& eventData) override;

    void OnEnable() override;
    // Its own button waits while this lock or the application's click lock is closed.
    bool HoldsTaps(const engine::Selectable& control) const override;

  private:
    void FindControls();
    void ScaleTo(engine::Vector3 scale);
};

// Empty subclass for scene use.
class MyUIButton : public UI_Button {};

}  // namespace shell
