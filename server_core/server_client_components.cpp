#include "server_core/server_client_components.h"

#include "server_core/orvanta_manager.h"
#include "server_core/ov_connector.h"

namespace Orvanta {

OV_Config* AddServerClientComponents(engine::GameObject* parent,
                                     const ServerClientOptions& options) {
    engine::GameObject* object = engine::GameObject::Create("Orvanta", parent);
    auto* config = object->AddComponent<OV_Config>();
    config->bLocalHost = options.localServer;
    if (!options.serverUrl.empty())
        config->localHostBase = options.serverUrl;
    object->AddComponent<OV_Connector>();
    object->AddComponent<Orvanta>();
    object->AddComponent<OrvantaManager>();
    object->AddComponent<OV_PushNotificationsManager>();
    return config;
}

}  // namespace Orvanta
