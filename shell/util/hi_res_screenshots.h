#pragma once
// The debug screenshot key.

#include <filesystem>
#include <optional>

#include "engine/scene/scene.h"

namespace shell {

// The debug screenshot key "k": paints the screen as it is into a picture of
// `resWidth` x `resHeight` pixels, writes it as a PNG in the data folder, named after
// the local time, and logs "Took screenshot to: " with the file's path.
class HiResScreenShots : public engine::Component {
  public:
    int resWidth = 4096;
    int resHeight = 2232;
    void Update() override;

    // Takes the picture now; the file written, or nothing (with the reason logged).
    std::optional<std::filesystem::path> TakeScreenshot() const;
};

}  // namespace shell
