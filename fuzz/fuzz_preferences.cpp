// The preference store loading a damaged preferences.json (any bytes): no crash, every
// value in the file that fits its slot reads back as it is written there, and the store
// goes on working: a value set and saved is read back after the next start.

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/platform/json_input.h"
#include "engine/platform/preferences.h"
#include "fuzz/support.h"

using engine::Preferences;
using Json = nlohmann::ordered_json;

namespace {

// Checks what the store gives for one entry of the file whose value fits its slot.
void CheckEntry(const std::string& key, const Json& entry) {
    if (!entry.is_object() || entry.size() != 1)
        return;
    const std::string& slot = entry.begin().key();
    const Json& value = entry.begin().value();
    if (slot == "string" && value.is_string()) {
        tavik_fuzz::Check(Preferences::GetString(key, "\x01") == value.get<std::string>(),
                          "a stored text reads back");
    } else if (slot == "int" && value.is_number_integer()) {
        const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                                     : value.get<std::int64_t>() >= INT32_MIN &&
                                                           value.get<std::int64_t>() <= INT32_MAX;
        if (fits) {
            tavik_fuzz::Check(Preferences::GetInt(key, 7) == value.get<std::int64_t>(),
                              "a stored int reads back");
        } else {
            tavik_fuzz::Check(Preferences::GetInt(key, 7) == 7, "an int out of range is dropped");
        }
    } else if (slot == "float" && value.is_number() &&
               std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
        tavik_fuzz::Check(Preferences::GetFloat(key, 7) == static_cast<float>(value.get<double>()),
                          "a stored float reads back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    tavik_fuzz::UseEngine();
    const std::string_view bytes = tavik_fuzz::Bytes(data, size);
    tavik_fuzz::PutStoreFile("preferences.json", bytes);
    Preferences::Reload();

    const Json file = engine::ParseJson(bytes, "the fuzzed preferences");
    if (file.is_object()) {
        for (const auto& [key, entry] : file.items())
            CheckEntry(key, entry);
    }

    Preferences::SetString("fuzz.text", "kept");
    Preferences::SetInt("fuzz.int", -5);
    tavik_fuzz::Check(Preferences::Save(), "the store saves");
    Preferences::Reload();
    tavik_fuzz::Check(
        Preferences::GetString("fuzz.text") == "kept" && Preferences::GetInt("fuzz.int") == -5,
        "saved values read back after a restart");
    return 0;
}
