// The acknowledgements and the analytics screens.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildOtherScreens(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objAppreciationMenu = Screen("AppreciationsMenu", parent, "ID_AcknowledgementsTitle");
    manager.objAnalyticsMenu = Screen("AnalyticsMenu", parent, "ID_AnalyticsTitle");
}

}  // namespace app
