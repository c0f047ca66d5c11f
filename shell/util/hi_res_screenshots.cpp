#include "shell/util/hi_res_screenshots.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/input.h"

namespace shell {

void HiResScreenShots::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::K))
        return;
    engine::Log::Warning("No screenshot of " + std::to_string(resWidth) + " x " +
                         std::to_string(resHeight) +
                         " was taken: this build cannot capture a camera");
}

}  // namespace shell
