#pragma once
// The debug screenshot key.

#include "engine/scene/scene.h"

namespace shell {

// The debug screenshot key "k". This build draws no camera into a picture, so the key
// logs that no screenshot was taken.
class HiResScreenShots : public engine::Component {
  public:
    int resWidth = 4096;
    int resHeight = 2232;
    void Update() override;
};

}  // namespace shell
