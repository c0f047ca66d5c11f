#pragma once
// What a screen and a box have in common: a panel whose children are switched on to
// show and off once hidden, whose canvas group's opacity fades and whose input follows
// it, whose items animate in and out, and which may take the back key (through the
// back-key router) and a back button.

#include <functional>
#include <vector>

#include "engine/core/tween.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "shell/screens/back_key_router.h"
#include "shell/widgets/item_animator.h"
#include "shell/widgets/ui_button.h"

namespace shell {

class FadingPanel : public engine::Component {
  public:
    engine::Ref<UI_Button> btnBack;
    bool bDisableBackButton = false;
    std::vector<engine::Ref<ItemAnimator>> itemAnimators;
    bool bActive = false;

    ~FadingPanel() override;

    virtual void onBack() = 0;
    // Whether the back key may reach this panel now (it shows and is switched on).
    virtual bool AnswersBack() const;
    // A screen that runs a game inside it returns true while the game runs: the press
    // of the back key is left to the game.
    virtual bool LeavesBackKeyToGame() const { return false; }
    // Whether this screen, while active, is a candidate for the screen in front. A screen
    // that stays active behind the others (the main video screen) stands in front only
    // while it has something to answer for.
    virtual bool StandsInFront() const { return bActive; }

    void Update() override;

  protected:
    explicit FadingPanel(BackKeyRouter::Kind kind);

    // The canvas group whose opacity and input the panel drives.
    virtual engine::CanvasGroup* PanelGroup() const = 0;
    // One step of the opacity fade.
    virtual void ApplyFadeStep(float alpha) = 0;

    void SetChildrenActive(bool active);
    void SetPanelInput(bool on);
    // The item animators of the panel's descendants (not of its own object: those
    // animate the panel itself and are not its items).
    void CollectItemAnimators();
    void StopItemRoutines();
    void ShowItems(bool instant);
    void HideItems(bool instant);
    // A click of `button` calls this panel's handler `handler`.
    void WireButton(const engine::Ref<UI_Button>& button, const char* handler);
    // A linear opacity fade; `done` runs at its end unless the panel is gone.
    void FadeOpacity(float from, float to, double seconds, bool realtime,
                     std::function<void()> done = nullptr);

    engine::Tween fade_;

  private:
    BackKeyRouter* router_ = nullptr;
};

}  // namespace shell
