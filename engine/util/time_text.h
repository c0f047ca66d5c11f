#pragma once
// An instant written with a strftime pattern, in local time or in UTC.

#include <ctime>
#include <string>

namespace engine {

enum class TimeZone { Local, Utc };

// `pattern` is a strftime pattern whose text is at most 63 bytes long.
std::string FormatTime(std::time_t when, const char* pattern, TimeZone zone);

}  // namespace engine
