// The credential store loading a damaged credentials.json (any bytes): no crash, every
// text member of the file reads back as it is written there, and the store goes on working: a
// text set is read back after the next start.

#include <nlohmann/json.hpp>

#include "engine/platform/credential_store.h"
#include "engine/platform/json_input.h"
#include "fuzz/support.h"

using engine::Credentials;
using Json = nlohmann::ordered_json;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    tavik_fuzz::UseEngine();
    const std::string_view bytes = tavik_fuzz::Bytes(data, size);
    tavik_fuzz::PutStoreFile("credentials.json", bytes, true);
    Credentials::Reload();

    // Every text member of an object is kept (a member of another kind is dropped).
    const Json file = engine::ParseJson(bytes, "the fuzzed credentials");
    if (file.is_object()) {
        for (const auto& [key, value] : file.items()) {
            if (value.is_string()) {
                tavik_fuzz::Check(Credentials::Has(key) && Credentials::Get(key) == value,
                                  "a stored text reads back");
            }
        }
    }

    tavik_fuzz::Check(Credentials::Set("fuzz.token", "kept"), "the store writes");
    Credentials::Reload();
    tavik_fuzz::Check(Credentials::Get("fuzz.token") == "kept", "a set text reads back");
    return 0;
}
