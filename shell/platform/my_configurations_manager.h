#pragma once
// This application's configuration manager: the refresh confirmation (message box OK
// with code 1) always downloads the bundle, and the game types can be read.

#include "shell/platform/configurations_manager.h"

namespace shell {

class MyConfigurationsManager : public ConfigurationsManager {
  public:
    MyConfigurationsManager();

    static MyConfigurationsManager* instance();

    // Code 1: a forced refresh; other codes do nothing.
    void onMessageBoxOKClicked(int returnedCode);
    // The member "game_types" of the game configuration, or an empty object.
    Orvanta::JObject GetGameTypes() const;
};

}  // namespace shell
