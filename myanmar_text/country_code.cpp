/*
 * Looks up a country code by its full name, ignoring letter case.
 */
#include "myanmar_text/country_code.h"

#include <cctype>

namespace Orvanta {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in unsigned char range; a plain char may be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<CountryCode> ParseCountryCode(std::string_view name) {
    for (std::size_t i = 0; i < kCountryCodeNames.size(); ++i) {
        // The position in kCountryCodeNames becomes the enumerator's value, so both must keep the
        // same order.
        if (EqualIgnoringCase(name, kCountryCodeNames[i]))
            return static_cast<CountryCode>(i);
    }
    return std::nullopt;
}

}  // namespace Orvanta
