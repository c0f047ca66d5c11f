#pragma once
// The main menu's way to the news list and the settings box: opening the news fetches
// the list again; the settings box shows once the main menu has left.

#include "engine/scene.h"

namespace app {

class MainMenuLinks : public engine::Component {
  public:
    MainMenuLinks();
    void onNews();
    void onSettings();
};

}  // namespace app
