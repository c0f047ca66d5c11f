// The acknowledgements (a page per language, the stored language's shows) and the
// analytics screen.
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "lessons/other_lesson_screens.h"

namespace app {

using namespace shell;

void BuildOtherScreens(engine::GameObject* parent, MainMenuManager& manager) {
    auto* thanks = Screen<lessons::Menu_Appreciations>("AppreciationsMenu", parent,
                                                       "ID_AcknowledgementsTitle");
    // Each row holds a reference to one of the screen's own page fields, so the assignment at the
    // end of the loop fills that field although the rows are const. The six rows share one text id
    // and differ only in the field and the object name.
    const struct {
        engine::Ref<engine::GameObject>& page;
        const char* name;
        const char* textId;
    } pages[] = {{thanks->objEnglish, "EnglishPage", "ID_AcknowledgementsText"},
                 {thanks->objMyanmar, "MyanmarPage", "ID_AcknowledgementsText"},
                 {thanks->objKachin, "KachinPage", "ID_AcknowledgementsText"},
                 {thanks->objKaren, "KarenPage", "ID_AcknowledgementsText"},
                 {thanks->objTaAng, "TaAngPage", "ID_AcknowledgementsText"},
                 {thanks->objShan, "ShanPage", "ID_AcknowledgementsText"}};
    for (const auto& [page, name, textId] : pages) {
        engine::GameObject* object = Placed(name, thanks->gameObject(), {160, 220, 1600, 620});
        Text("Text", object, {0, 0, 1600, 620}, textId, 44);
        // Each page starts switched off: all six lie on the same rect, and two active at once
        // would draw their texts over each other.
        object->SetActive(false);
        page = object;
    }
    manager.objAppreciationMenu = thanks;
    manager.objAnalyticsMenu = Screen("AnalyticsMenu", parent, "ID_AnalyticsTitle");
}

}  // namespace app
