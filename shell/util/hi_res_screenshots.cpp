/*
 * Watches for the key on each update and turns a press into a PNG file by painting, naming,
 * encoding and writing. A failed paint or write is logged and gives nothing; Update ignores the
 * result, so after a key press only the log tells.
 */
#include "shell/util/hi_res_screenshots.h"

#include <ctime>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/ui/input.h"
#include "engine/ui/screen_pictures.h"
#include "engine/util/time_text.h"

namespace shell {

void HiResScreenShots::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::K))
        TakeScreenshot();
}

std::optional<std::filesystem::path> HiResScreenShots::TakeScreenshot() const {
    const std::optional<engine::PngImage> picture =
        engine::ScreenPictures::Take(resWidth, resHeight);
    if (!picture) {
        engine::Log::Warning("No screenshot of " + std::to_string(resWidth) + " x " +
                             std::to_string(resHeight) +
                             " was taken: the screen could not be painted");
        return std::nullopt;
    }
    // The name the screenshot has always been given: the data folder, "/Resources" and
    // the time, so the pictures sort by when they were taken.
    const std::filesystem::path path =
        engine::DataFolder::Root().string() + "/Resources" +
        engine::FormatTime(std::time(nullptr), "%Y-%m-%d_%H-%M-%S", engine::TimeZone::Local) +
        ".png";
    // No separator follows "Resources" in the path, so it begins the file name and is not a
    // folder. The stamp stops at seconds, so two pictures within one second get the same path.
    if (!engine::Files::WriteAll(path, picture->EncodePng())) {
        engine::Log::Error("The screenshot could not be written to " + path.string());
        return std::nullopt;
    }
    engine::Log::Info("Took screenshot to: " + path.string());
    return path;
}

}  // namespace shell
