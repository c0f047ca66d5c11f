/*
 * Fills one objective row by handing text ids to its text widgets and starts it as not achieved,
 * cross on and tick off; widgets that are not set are skipped.
 */
#include "lessons/objective_item.h"

#include "shell/state/language.h"

namespace lessons {

void ObjectiveItem::Initialise(int index, const std::string& strTitleID,
                               const std::string& strDescID) {
    achievementIndex = index;
    if (txtTitle)
        txtTitle->SetText(strTitleID, true, shell::ELanguage::None, true);
    if (txtDescription)
        txtDescription->SetText(strDescID, true, shell::ELanguage::None, true);
    if (objTick)
        objTick->SetActive(false);
    if (objCross)
        objCross->SetActive(true);
}

}  // namespace lessons
