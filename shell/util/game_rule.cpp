#include "shell/util/game_rule.h"

namespace shell {

void GameRule::SetData(const Orvanta::JObject& data) {
    title = Orvanta::OV_Utility::ParseHashtable(data, "title");
    description = Orvanta::OV_Utility::ParseHashtable(data, "description");
}

}  // namespace shell
