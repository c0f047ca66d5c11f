/*
 * Splits an instant into calendar fields and prints them through a fixed buffer.
 */
#include "engine/util/time_text.h"

namespace engine {

std::string FormatTime(std::time_t when, const char* pattern, TimeZone zone) {
    std::tm parts{};
    if (zone == TimeZone::Local)
        localtime_r(&when, &parts);
    else
        gmtime_r(&when, &parts);
    char text[64];
    // The length is 0 when the text does not fit, which gives an empty string.
    const size_t length = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, length);
}

}  // namespace engine
