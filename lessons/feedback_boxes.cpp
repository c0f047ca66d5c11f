/*
 * Fills the text of the feedback boxes where they have one and shows them, either for a set time
 * through ShowFor or until someone hides them. Each accessor looks its box up in the scene by
 * name.
 */
#include "lessons/feedback_boxes.h"

#include "engine/scene/scene_singleton.h"

namespace lessons {

void FeedbackBox::ShowFor(double seconds) {
    // The qualified call matters: Box_TryAgain overrides Show() and calls ShowFor, so a virtual
    // call here would recurse without end.
    HUDBox::Show();
    HideItselfAfter(seconds);
}

Box_Narrative* Box_Narrative::instance() {
    return engine::SceneSingleton<Box_Narrative>::Get("Box_Narrative");
}

void Box_Narrative::Show(const std::string& strText, double delay) {
    if (txtStatus)
        txtStatus->SetText(strText, true, shell::ELanguage::None, true);
    ShowFor(delay);
}

Box_TryAgain* Box_TryAgain::instance() {
    return engine::SceneSingleton<Box_TryAgain>::Get("Box_TryAgain");
}

void Box_TryAgain::Show() {
    ShowFor(kShowSeconds);
}

Box_Victory* Box_Victory::instance() {
    return engine::SceneSingleton<Box_Victory>::Get("Box_Victory");
}

void Box_Victory::ShowPraise(bool bNoMistake) {
    if (txtStatus)
        txtStatus->SetText(bNoMistake ? "ID_VictoryAllCorrect" : "ID_Victory", true,
                           shell::ELanguage::None, true);
    HUDBox::Show();
}

Box_Lost* Box_Lost::instance() {
    return engine::SceneSingleton<Box_Lost>::Get("Box_Lost");
}

Box_Talking* Box_Talking::instance() {
    return engine::SceneSingleton<Box_Talking>::Get("Box_Talking");
}

}  // namespace lessons
