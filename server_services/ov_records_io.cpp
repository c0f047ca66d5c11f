#include "server_services/ov_records_io.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "server_core/ov_utility.h"

namespace Orvanta::records_io {

std::vector<std::string> TextList(const JObject& data, std::string_view name) {
    std::vector<std::string> texts;
    const JObject& array = OV_Utility::ParseArray(data, name);
    if (!array.is_array())
        return texts;
    for (const JObject& item : array)
        texts.push_back(OV_Utility::MemberText(item));
    return texts;
}

JObject StoredObject(const std::string& text, std::string_view what) {
    JObject parsed = engine::ParseJson(text, "the stored " + std::string(what));
    if (parsed.is_object())
        return parsed;
    engine::Log::Warning("the stored " + std::string(what) +
                         " is not a JSON object; it reads as an empty record");
    return JObject::object();
}

std::string Formatted(std::string pattern, const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        // The search resumes behind the inserted text, so an argument that contains its own place
        // is not replaced again without end: "/a/{0}" filled with "{0}x" gives "/a/{0}x" and the
        // loop stops.
        for (size_t at = pattern.find(place); at != std::string::npos;
             at = pattern.find(place, at + arguments[i].size())) {
            pattern.replace(at, place.size(), arguments[i]);
        }
    }
    return pattern;
}

}  // namespace Orvanta::records_io
