#pragma once
// A rule text in two languages: a title and a description, each an object with one
// member per language code ("en", "mm").

#include <string>

#include <nlohmann/json.hpp>

#include "server_core/ov_utility.h"

namespace shell {

class GameRule {
  public:
    GameRule() = default;
    explicit GameRule(const Orvanta::JObject& data) { SetData(data); }

    Orvanta::JObject title = Orvanta::JObject::object();
    Orvanta::JObject description = Orvanta::JObject::object();

    // `title` and `description` from the members of those names, as objects.
    void SetData(const Orvanta::JObject& data);

    std::string TitleEN() const { return Orvanta::OV_Utility::ParseString(title, "en", false); }
    std::string TitleMM() const { return Orvanta::OV_Utility::ParseString(title, "mm", false); }
    std::string DescriptionEN() const {
        return Orvanta::OV_Utility::ParseString(description, "en", false);
    }
    std::string DescriptionMM() const {
        return Orvanta::OV_Utility::ParseString(description, "mm", false);
    }
};

}  // namespace shell
