#pragma once
// Puts the server client's scene components into the menu scene: the settings, the
// connector, the facade (which starts the main-thread dispatcher), the receiver of the
// Android host plug-in's messages and the push-notification start-up, on one object
// named "Orvanta".

#include <string>

#include "engine/game_object.h"
#include "server_core/ov_config.h"

namespace Orvanta {

struct ServerClientOptions {
    // Base of the platform server's API ("http://127.0.0.1:8080"); empty keeps the
    // settings' local default.
    std::string serverUrl;
    // Use the local server and its test credentials (the only server this build knows
    // the credentials of).
    bool localServer = true;
};

// Returns the settings component, so the caller can set more of its values.
OV_Config* AddServerClientComponents(engine::GameObject* parent,
                                     const ServerClientOptions& options = {});

}  // namespace Orvanta
