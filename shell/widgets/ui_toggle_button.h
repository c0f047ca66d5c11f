#pragma once
// A toggle control wired to a handler by name: turned on it sends `message` with true
// and closes the application's click lock; turned off it sends `deselectedMessage` with
// false and leaves the lock open. Its own lock reopens 0.2 s after a change.

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_toggle.h"

namespace shell {

class UI_ToggleButton : public engine::Component {
  public:
    static constexpr double kClickLockSeconds = 0.2;

    engine::Ref<engine::Toggle> btnMain;
    engine::Ref<engine::GameObject> listener;
    std::string message;
    std::string deselectedMessage;
    bool bClickable = true;

    UI_ToggleButton();

    void AddEventListener(engine::GameObject* newListener, const std::string& newMessage,
                          const std::string& newDeselectedMessage);
    bool IsOn() const;
    // Sets the toggle's state; a change is handled as a tap is.
    virtual void ToggleOnOff(bool val);
    void SetToggleGroup(engine::ToggleGroup* group);
    void SetInteractable(bool val);
    // Reopens this toggle's lock and the application's one.
    void MakeClickable();
    void onClicked(bool val);

    virtual void Started() {}
    void Start() override;
};

}  // namespace shell
