/*
 * Both prompts send their enter button to one shared helper, so they open the same link.
 */
#include "shell/boxes/store_link_boxes.h"

#include "engine/platform/device.h"
#include "engine/scene/scene_singleton.h"
#include "shell/platform/config_links.h"

namespace shell {

namespace {

void OpenStoreLink() {
    // The link is asked for at each press and not kept, so a press uses what Config_Links returns
    // then.
    const std::string link = Config_Links::GetStoreLink();
    if (!link.empty())
        engine::Device::OpenURL(link);
}

}  // namespace

Box_Download* Box_Download::instance() {
    return engine::SceneSingleton<Box_Download>::Get("Box_Download");
}

void Box_Download::onEnter() {
    OpenStoreLink();
}

Box_VideoPlayer* Box_VideoPlayer::instance() {
    return engine::SceneSingleton<Box_VideoPlayer>::Get("Box_VideoPlayer");
}

void Box_VideoPlayer::onEnter() {
    OpenStoreLink();
}

}  // namespace shell
