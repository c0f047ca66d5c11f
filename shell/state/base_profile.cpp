/*
 * Stores typed values and small arrays in the key-value preferences, with arrays packed into one
 * text by Join and unpacked by Split. Single values go through engine::PreferenceKey. An element
 * access unpacks the whole array, and an element write then packs and stores it again, so its cost
 * grows with the array's length. Reading an element can create a missing array, while writing one
 * cannot, so the array must exist before its elements are written.
 */
#include "shell/state/base_profile.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/preference_key.h"
#include "engine/platform/preferences.h"
#include "engine/util/math.h"

namespace shell {

namespace {

using engine::Preferences;

// Empty parts are kept, so positions survive a round trip: "1||2" gives three parts. An empty text
// gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline reports no part after a final separator, so it is added here. "a|" thus gives "a"
    // and "", and ten empty strings, stored as nine line breaks, read back as ten.
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

// Puts the separator between elements and never at the end, since Split would read a trailing one
// as an extra empty element. The values 1, 2, 3 with "|" become "1|2|3".
template <typename T, typename Format>
std::string Join(const std::vector<T>& values, const char* separator, Format format) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += separator;
        out += format(values[i]);
    }
    return out;
}

// A stream prints six significant digits by default, so 0.1234567 is stored as 0.123457 and array
// elements are rounded to that.
std::string FloatText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// A stored element beyond 32 bits reads as the nearest limit, not wrapped.
int ToInt(const std::string& text) {
    // The clamp matters where long has 64 bits: "3000000000" reads as 2147483647. Text that does
    // not start with a number reads as 0.
    return static_cast<int>(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10),
                                             std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

float ToFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// Shared bounds check of the element readers and writers. The sign is tested first, because a
// negative index cast to size_t would become a huge number.
bool InRange(std::string_view key, int index, size_t size) {
    if (index >= 0 && static_cast<size_t>(index) < size)
        return true;
    engine::Log::Warning("Array index " + std::to_string(index) + " is outside \"" +
                         std::string(key) + "\" of length " + std::to_string(size));
    return false;
}

// Reads an array by index, creating the default array when the key is absent.
template <typename T, typename Read, typename Write>
T ReadIndex(std::string_view key, int index, size_t defaultSize, const char* warning, Read read,
            Write write) {
    // Only an absent key creates the array; an existing array that is too short stays as it is,
    // and the index check below reports it.
    if (!Preferences::HasKey(key)) {
        write(key, std::vector<T>(defaultSize, T{}));
        if (warning)
            engine::Log::Warning(warning);
        // The index is not checked on this path: index 60 of a missing integer array gives 0
        // without a range warning, and the next such read, now against 50 elements, logs one.
        return T{};
    }
    auto values = read(key);
    if (!InRange(key, index, values.size()))
        return T{};
    // Returning T by value also turns the proxy element of a vector<bool> into a plain bool before
    // the local vector goes away.
    return values[static_cast<size_t>(index)];
}

}  // namespace

std::string BaseProfile::GetStringValue(std::string_view key) {
    return engine::PreferenceKey<std::string>{key}.Get();
}

int BaseProfile::GetIntValue(std::string_view key) {
    return engine::PreferenceKey<std::int32_t>{key}.Get();
}

float BaseProfile::GetFloatValue(std::string_view key) {
    return engine::PreferenceKey<float>{key}.Get();
}

bool BaseProfile::GetBoolValue(std::string_view key) {
    return engine::PreferenceKey<bool>{key}.Get();
}

void BaseProfile::SetStringValue(std::string_view key, std::string_view value) {
    engine::PreferenceKey<std::string>{key}.Set(value);
}

void BaseProfile::SetIntValue(std::string_view key, int value) {
    engine::PreferenceKey<std::int32_t>{key}.Set(value);
}

void BaseProfile::SetFloatValue(std::string_view key, float value) {
    engine::PreferenceKey<float>{key}.Set(value);
}

void BaseProfile::SetBoolValue(std::string_view key, bool value) {
    engine::PreferenceKey<bool>{key}.Set(value);
}

// A missing key counts as 0, so adding 5 to it stores 5. Reading and writing are two separate
// steps.
void BaseProfile::AddIntValue(std::string_view key, int value) {
    SetIntValue(key, engine::SaturatingAdd(GetIntValue(key), value));
}

void BaseProfile::AddFloatValue(std::string_view key, float value) {
    SetFloatValue(key, GetFloatValue(key) + value);
}

// An empty list leaves the previously stored array in place, so this cannot be used to clear one;
// the other array setters do the same. Elements must not contain a line break, which Split would
// take for a boundary.
void BaseProfile::SetStringArrayValue(std::string_view key,
                                      const std::vector<std::string>& values) {
    if (!values.empty())
        SetStringValue(key, Join(values, "\n", [](const std::string& s) { return s; }));
}

void BaseProfile::SetIntArrayValue(std::string_view key, const std::vector<int>& values) {
    if (!values.empty())
        SetStringValue(key, Join(values, "|", [](int v) { return std::to_string(v); }));
}

void BaseProfile::SetFloatArrayValue(std::string_view key, const std::vector<float>& values) {
    if (!values.empty())
        SetStringValue(key, Join(values, "|", FloatText));
}

void BaseProfile::SetBoolArrayValue(std::string_view key, const std::vector<bool>& values) {
    if (!values.empty())
        SetStringValue(key, Join(values, "|", [](bool v) { return v ? "True" : "False"; }));
}

std::vector<std::string> BaseProfile::GetStringArray(std::string_view key) {
    return Split(GetStringValue(key), '\n');
}

std::vector<int> BaseProfile::GetIntArray(std::string_view key) {
    std::vector<int> values;
    for (const auto& part : Split(GetStringValue(key), '|'))
        values.push_back(ToInt(part));
    return values;
}

std::vector<float> BaseProfile::GetFloatArray(std::string_view key) {
    std::vector<float> values;
    for (const auto& part : Split(GetStringValue(key), '|'))
        values.push_back(ToFloat(part));
    return values;
}

// Accepts "True", as SetBoolArrayValue writes it, and "true"; other text, "1" included, reads as
// false. Single flags are stored as 1 or 0 instead, so the two forms cannot be mixed under one
// key.
std::vector<bool> BaseProfile::GetBoolArray(std::string_view key) {
    std::vector<bool> values;
    for (const auto& part : Split(GetStringValue(key), '|'))
        values.push_back(part == "True" || part == "true");
    return values;
}

std::string BaseProfile::GetStringArrayIndex(std::string_view key, int index) {
    return ReadIndex<std::string>(key, index, 10, "String array not existed and creating one now",
                                  GetStringArray, SetStringArrayValue);
}

int BaseProfile::GetIntArrayIndex(std::string_view key, int index) {
    return ReadIndex<int>(key, index, 50, "Integer array not existed and creating one now",
                          GetIntArray, SetIntArrayValue);
}

float BaseProfile::GetFloatArrayIndex(std::string_view key, int index) {
    return ReadIndex<float>(key, index, 50, "Float array not existed and creating one now",
                            GetFloatArray, SetFloatArrayValue);
}

bool BaseProfile::GetBoolArrayIndex(std::string_view key, int index) {
    return ReadIndex<bool>(key, index, 50, nullptr, GetBoolArray, SetBoolArrayValue);
}

// A missing array has length 0, so any index is refused here; calling GetStringArrayIndex first
// creates the ten elements.
void BaseProfile::SetStringArrayValueWithIndex(std::string_view key, int index,
                                               std::string_view val) {
    auto values = GetStringArray(key);
    if (!InRange(key, index, values.size()))
        return;
    values[static_cast<size_t>(index)] = std::string(val);
    SetStringArrayValue(key, values);
}

void BaseProfile::SetIntArrayValueWithIndex(std::string_view key, int index, int val) {
    auto values = GetIntArray(key);
    if (!InRange(key, index, values.size()))
        return;
    auto& element = values[static_cast<size_t>(index)];
    element = engine::SaturatingAdd(element, val);
    SetIntArrayValue(key, values);
}

void BaseProfile::AddToIntArrayValueWithIndex(std::string_view key, int index, int val) {
    auto values = GetIntArray(key);
    if (!InRange(key, index, values.size()))
        return;
    auto& element = values[static_cast<size_t>(index)];
    // The value -1 is a reset signal and cannot be used to subtract one. From an element of 5,
    // adding 3 gives 8, -2 gives 3 and -1 gives 0.
    element = val == -1 ? 0 : engine::SaturatingAdd(element, val);
    SetIntArrayValue(key, values);
}

void BaseProfile::SetFloatArrayValueWithIndex(std::string_view key, int index, int val) {
    auto values = GetFloatArray(key);
    if (!InRange(key, index, values.size()))
        return;
    // Replaces the element and does not add to it: with 2.5 stored, 4 leaves 4.0.
    values[static_cast<size_t>(index)] = val == -1 ? 0.0f : static_cast<float>(val);
    SetFloatArrayValue(key, values);
}

void BaseProfile::AddToFloatArrayValueWithIndex(std::string_view key, int index, int val) {
    auto values = GetFloatArray(key);
    if (!InRange(key, index, values.size()))
        return;
    auto& element = values[static_cast<size_t>(index)];
    // Adds to the element: with 2.5 stored, 4 leaves 6.5 and -1 leaves 0.0. The sum is stored
    // through FloatText, so its rounding applies after each addition.
    element = val == -1 ? 0.0f : element + static_cast<float>(val);
    SetFloatArrayValue(key, values);
}

void BaseProfile::DeleteAll() {
    Preferences::DeleteAll();
    Preferences::Save();
}

bool BaseProfile::HasKey(std::string_view key) {
    return Preferences::HasKey(key);
}

}  // namespace shell
