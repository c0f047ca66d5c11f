// The server client's second JSON codec on any bytes: no crash, and what it reads it
// writes so that reading that again gives the same values of the same types (texts as
// its reader keeps them: a character outside printable ASCII is written as a \u escape,
// which reads back as "&#x....;"); a value moved to the document model and back is the
// same value.

#include <nlohmann/json.hpp>

#include "engine/platform/json_file.h"
#include "fuzz/support.h"
#include "server_core/mini_json.h"

namespace mini_json = Orvanta::mini_json;

namespace {

// A text as it reads back after being written.
std::string Written(const std::string& text) {
    const auto back = mini_json::Decode(mini_json::Encode(mini_json::Value(text)));
    tavik_fuzz::Check(back && back->StringIf(), "a written text reads back as a text");
    return *back->StringIf();
}

// The value that writing and reading `value` should give: the same types and numbers,
// every text (keys included) as it reads back.
mini_json::Value Expected(const mini_json::Value& value) {
    if (const std::string* text = value.StringIf())
        return Written(*text);
    if (const auto list = value.ListIf()) {
        mini_json::List items;
        for (const auto& item : *list)
            items.push_back(Expected(item));
        return items;
    }
    if (const auto table = value.TableIf()) {
        mini_json::Table members;
        for (const auto& [key, member] : *table)
            members.Set(Written(key), Expected(member));
        return members;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    std::string error;
    const auto value = mini_json::Decode(tavik_fuzz::Bytes(data, size), &error);
    if (!value) {
        tavik_fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    const std::string text = mini_json::Encode(*value);
    const auto again = mini_json::Decode(text, &error);
    tavik_fuzz::Check(again.has_value(), "written text reads back");
    tavik_fuzz::Check(*again == Expected(*value),
                      "written text reads back the same values and types");
    // What was read back is written and read unchanged from then on.
    const std::string text2 = mini_json::Encode(*again);
    const auto third = mini_json::Decode(text2);
    tavik_fuzz::Check(third && *third == *again && mini_json::Encode(*third) == text2,
                      "writing is stable");

    const nlohmann::ordered_json document = mini_json::ToDocument(*value);
    tavik_fuzz::Check(mini_json::FromDocument(document) == *value, "document round trip");
    engine::DumpJson(document);
    return 0;
}
