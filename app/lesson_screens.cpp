// The lesson menus and the video list.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildLessonScreens(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objThreatsMenu = Screen("ThreatsMenu", parent, "ID_ThreatsTitle");
    manager.objWarningSignsMenu = Screen("WarningSignsMenu", parent, "ID_WarningSignsTitle");
    manager.objRiskBehaviorsMenu = Screen("RiskBehaviorsMenu", parent, "ID_RiskBehavioursTitle");
    manager.objImpactMenu = Screen("ImpactMenu", parent, "ID_ImpactsTitle");
    manager.objReportingsMenu = Screen("ReportingsMenu", parent, "ID_ReportingTitle");
    manager.objVideoMenu = Screen("VideosMenu", parent, "ID_VideosTitle");
}

}  // namespace app
