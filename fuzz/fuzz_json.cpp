// The document model's reading of outside JSON (server replies, stored records) and its
// writing: any bytes read as a value, an object or an array never crash, text nested
// past the depth limit is refused, a document written and
// read again is the same document, and the copy without secrets that is stored holds no
// "token" or "bank_password" at any depth.

#include <nlohmann/json.hpp>

#include "engine/platform/json_file.h"
#include "engine/platform/json_input.h"
#include "fuzz/support.h"
#include "server_core/ov_resource.h"
#include "server_core/ov_utility.h"

using Orvanta::JObject;

namespace {

void RoundTrip(const JObject& document) {
    const std::string text = engine::DumpJson(document);
    const JObject again = engine::ParseJson(text, "the written document");
    tavik_fuzz::Check(!again.is_discarded(), "written JSON reads back");
    tavik_fuzz::Check(again == document, "written JSON reads back the same");
    tavik_fuzz::Check(engine::DumpJson(again) == text, "writing is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::string_view text = tavik_fuzz::Bytes(data, size);
    // Text nested past the limit is refused; anything else parses as the model does.
    const JObject document = engine::ParseJson(text, "the fuzzed text");
    if (!engine::JsonDepthWithin(text))
        tavik_fuzz::Check(document.is_discarded(), "too deep is refused");
    if (!document.is_discarded())
        RoundTrip(document);
    const JObject object = Orvanta::OV_Utility::LoadJObject(text);
    tavik_fuzz::Check(object.is_object(), "an object");
    RoundTrip(object);
    const JObject array = Orvanta::OV_Resource::LoadJArray(text);
    tavik_fuzz::Check(array.is_array(), "an array");
    RoundTrip(array);
    tavik_fuzz::Check(!tavik_fuzz::HoldsSecret(Orvanta::OV_Resource::WithoutSecrets(object)),
                      "no secret left in what is stored");
    Orvanta::OV_Utility::MemberText(object);
    return 0;
}
