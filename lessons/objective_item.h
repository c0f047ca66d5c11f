#pragma once
// One row of an objectives list: an icon, a title, a description and a tick or a cross.

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/ui_graphic.h"
#include "shell/widgets/font_selector.h"

namespace lessons {

// One row of an objectives list: an icon, a title, a description and a tick or a cross.
class ObjectiveItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<shell::FontSelector> txtTitle;
    engine::Ref<shell::FontSelector> txtDescription;
    engine::Ref<engine::GameObject> objTick;
    engine::Ref<engine::GameObject> objCross;
    int achievementIndex = 0;

    // Both texts from text ids in the current language (digits as Myanmar digits
    // where the language asks for them); the row shows its cross.
    void Initialise(int index, const std::string& strTitleID, const std::string& strDescID);
    bool CheckComplete(int) const { return false; }
};

}  // namespace lessons
