#pragma once
// The feedback boxes the games show over their panels: a narration line that hides itself
// after a given time, "try again" that hides itself after 2 s, and the victory, lost and
// talking-character boxes that the games show and hide. They leave the back key to the
// game beneath them. A box shown again drops its pending self-hide, so a new narration
// is not cut short by the timer of the one before.

#include <string>

#include "engine/scene/game_object.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"

namespace lessons {

// What the feedback boxes share: no back key of their own, a scene-singleton accessor.
class FeedbackBox : public shell::HUDBox {
  public:
    FeedbackBox() { bDisableBackButton = true; }

  protected:
    // Shows the box and hides it `seconds` later, dropping an earlier pending hide.
    void ShowFor(double seconds);
};

class Box_Narrative : public FeedbackBox {
  public:
    engine::Ref<shell::FontSelector> txtStatus;

    static Box_Narrative* instance();
    // The narration line of a text id, in the current language with Myanmar digits.
    void Show(const std::string& strText, double delay);
    using HUDBox::Show;
};

class Box_TryAgain : public FeedbackBox {
  public:
    static constexpr double kShowSeconds = 2.0;

    static Box_TryAgain* instance();
    void Show() override;
    using HUDBox::Show;
};

class Box_Victory : public FeedbackBox {
  public:
    engine::Ref<shell::FontSelector> txtStatus;

    static Box_Victory* instance();
    // Praise that is true of the game just ended: "answered everything correctly" only
    // when it had no mistake, else "finished the game".
    void ShowPraise(bool bNoMistake);
    using HUDBox::Show;
};

class Box_Lost : public FeedbackBox {
  public:
    static Box_Lost* instance();
};

class Box_Talking : public FeedbackBox {
  public:
    static Box_Talking* instance();
};

}  // namespace lessons
