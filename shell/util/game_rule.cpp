/*
 * Keeps each text as an object of all its languages; the getters pick one.
 */
#include "shell/util/game_rule.h"

#include "server_core/ov_utility.h"

namespace shell {

void GameRule::SetData(const Orvanta::JObject& data) {
    title = Orvanta::OV_Utility::ParseHashtable(data, "title");
    description = Orvanta::OV_Utility::ParseHashtable(data, "description");
}

}  // namespace shell
