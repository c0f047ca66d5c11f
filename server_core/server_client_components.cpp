#include "server_core/server_client_components.h"

#include "engine/core/log.h"
#include "server_core/orvanta_manager.h"
#include "server_core/ov_connector.h"

namespace Orvanta {

OV_Config* AddServerClientComponents(engine::GameObject* parent,
                                     const ServerClientOptions& options) {
    engine::GameObject* object = engine::GameObject::Create("Orvanta", parent);
    // The settings come first, so the server address and credentials are in place before any other
    // component is added.
    auto* config = object->AddComponent<OV_Config>();
    // The configured server is the one in force: its base and its credentials.
    config->bLocalHost = false;
    config->bDevelopment = false;
    config->bSandbox = false;
    config->productionHostBase = options.serverUrl;
    config->serverConfig.AppID = options.appId;
    config->serverConfig.AppKey = options.appKey;
    // At most one warning is logged: with an empty address the id and key are not looked at.
    if (options.serverUrl.empty()) {
        engine::Log::Warning(
            "No platform server is set: registration and news cannot be sent or fetched");
    } else if (options.appId.empty() || options.appKey.empty()) {
        engine::Log::Warning("The platform server is set without an application id and key");
    }
    object->AddComponent<OV_Connector>();
    object->AddComponent<Orvanta>();
    object->AddComponent<OrvantaManager>();
    object->AddComponent<OV_PushNotificationsManager>();
    return config;
}

}  // namespace Orvanta
