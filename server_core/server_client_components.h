#pragma once
// Puts the server client's scene components into the menu scene: the settings, the
// connector, the facade (which starts the main-thread dispatcher), the receiver of the
// Android host plug-in's messages and the push-notification start-up, on one object
// named "Orvanta".

#include <string>

#include "engine/scene/game_object.h"
#include "server_core/ov_config.h"

namespace Orvanta {

// The server in force and this application's credentials on it, as the running
// application is configured (its command line or its settings file).
struct ServerClientOptions {
    // Base of the platform server's API ("https://api.example.org"). Empty: no server
    // is set; requests then end at once with an error and a registration waits to be
    // sent again.
    std::string serverUrl;
    std::string appId;
    std::string appKey;
};

// Returns the settings component, so the caller can set more of its values.
OV_Config* AddServerClientComponents(engine::GameObject* parent,
                                     const ServerClientOptions& options = {});

}  // namespace Orvanta
