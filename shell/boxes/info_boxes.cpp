/*
 * Gives three popup boxes their accessors, each a SceneSingleton lookup by the box's type with its
 * class name passed as text.
 */
#include "shell/boxes/info_boxes.h"

#include "engine/scene/scene_singleton.h"

namespace shell {

CharacterInfoBox* CharacterInfoBox::instance() {
    return engine::SceneSingleton<CharacterInfoBox>::Get("CharacterInfoBox");
}

CreditsBox* CreditsBox::instance() {
    return engine::SceneSingleton<CreditsBox>::Get("CreditsBox");
}

Box_SearchResult* Box_SearchResult::instance() {
    return engine::SceneSingleton<Box_SearchResult>::Get("Box_SearchResult");
}

}  // namespace shell
