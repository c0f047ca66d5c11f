// The news list and the article screen.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildNewsScreens(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objNewsMenu = Screen("NewsMenu", parent, "ID_NewsTitle");
    manager.objNewsDetailsMenu = Screen("NewsDetailsMenu", parent, "ID_NewsArticleTitle");
}

}  // namespace app
