#pragma once
// Small readers the user and player records share: a member read as a list of texts,
// a stored record text read as an object without ever throwing, and the filling of an
// address pattern.

#include <string>
#include <string_view>
#include <vector>

#include "server_core/ov_types.h"

namespace Orvanta::records_io {

// The member's array as texts, one per element (the text of each value); empty when
// the member is missing or not an array.
std::vector<std::string> TextList(const JObject& data, std::string_view name);

// A stored record text as a JSON object; a text that is not one reads as an empty
// object, with a warning naming `what` (never the text, which may be personal).
JObject StoredObject(const std::string& text, std::string_view what);

// The pattern with "{0}", "{1}", ... replaced by the arguments.
std::string Formatted(std::string pattern, const std::vector<std::string>& arguments);

}  // namespace Orvanta::records_io
