#pragma once
// The scene's resource manager of the platform client.

#include "engine/scene/scene.h"

namespace shell {

// The scene's resource manager (one per scene); it does nothing.
class OV_ResourcesManager : public engine::Component {
  public:
    // The scene's resource manager; logs and yields null when there is none.
    static OV_ResourcesManager* instance();
};

}  // namespace shell
