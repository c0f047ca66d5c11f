/*
 * Binds each supported preference type to the typed calls of Preferences, handing over the key's
 * name and fallback. The setters write through to disk by calling Save() after the change, which
 * also saves any other change still pending in the store.
 */
#include "engine/platform/preference_key.h"

#include "engine/platform/preferences.h"

namespace engine {

template <>
std::string PreferenceKey<std::string>::Get() const {
    return Preferences::GetString(name, fallback);
}
template <>
void PreferenceKey<std::string>::Set(std::string_view value) const {
    Preferences::SetString(name, value);
    Preferences::Save();
}

template <>
std::int32_t PreferenceKey<std::int32_t>::Get() const {
    return Preferences::GetInt(name, fallback);
}
template <>
void PreferenceKey<std::int32_t>::Set(std::int32_t value) const {
    Preferences::SetInt(name, value);
    Preferences::Save();
}

template <>
float PreferenceKey<float>::Get() const {
    return Preferences::GetFloat(name, fallback);
}
template <>
void PreferenceKey<float>::Set(float value) const {
    Preferences::SetFloat(name, value);
    Preferences::Save();
}

template <>
bool PreferenceKey<bool>::Get() const {
    // The fallback goes through the same integer form as the stored flag, and any stored integer
    // other than 0 reads as true.
    return Preferences::GetInt(name, fallback ? 1 : 0) != 0;
}
template <>
void PreferenceKey<bool>::Set(bool value) const {
    // Goes through the integer key, whose Set() also saves; its fallback stays 0 and plays no part
    // in writing.
    PreferenceKey<std::int32_t>{name}.Set(value ? 1 : 0);
}

template <>
bool PreferenceKey<std::string>::IsUnreadable() const {
    return Preferences::IsUnreadable(name, Preferences::Kind::String);
}
template <>
bool PreferenceKey<std::int32_t>::IsUnreadable() const {
    return Preferences::IsUnreadable(name, Preferences::Kind::Int);
}
template <>
bool PreferenceKey<float>::IsUnreadable() const {
    return Preferences::IsUnreadable(name, Preferences::Kind::Float);
}
template <>
bool PreferenceKey<bool>::IsUnreadable() const {
    return Preferences::IsUnreadable(name, Preferences::Kind::Int);  // a flag is 1 or 0
}

}  // namespace engine
