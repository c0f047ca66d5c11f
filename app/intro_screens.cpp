// The intro: for now its panel with a title; its videos and game join it later.
#include "app/scene_helpers.h"
#include "app/screens.h"

namespace app {

void BuildIntroScreens(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objIntroMenu = Screen("IntroMenu", parent, "ID_IntroTitle");
}

}  // namespace app
