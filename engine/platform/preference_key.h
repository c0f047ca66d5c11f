#pragma once
// A stored preference declared once: its key, its type and the value a missing key
// reads as. Reads and writes go to the device's preference store; every write is saved
// at once. A flag is stored as the integer 1 or 0. The catalogues of stored values (the
// application's and the server client's) declare their keys with it, and a key that two
// catalogues share is declared once and named by both.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename T>
struct PreferenceKey {
    // What a setter takes and what the default is written as (a text for a string).
    using Arg = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    std::string_view name;
    Arg fallback{};

    T Get() const;
    void Set(Arg value) const;
    // True when the store holds something under the key that does not read as T (a
    // damaged value): Get() then gives the default, as for an absent key.
    bool IsUnreadable() const;
};

template <>
std::string PreferenceKey<std::string>::Get() const;
template <>
void PreferenceKey<std::string>::Set(std::string_view value) const;
template <>
std::int32_t PreferenceKey<std::int32_t>::Get() const;
template <>
void PreferenceKey<std::int32_t>::Set(std::int32_t value) const;
template <>
float PreferenceKey<float>::Get() const;
template <>
void PreferenceKey<float>::Set(float value) const;
template <>
bool PreferenceKey<bool>::Get() const;
template <>
void PreferenceKey<bool>::Set(bool value) const;
template <>
bool PreferenceKey<std::string>::IsUnreadable() const;
template <>
bool PreferenceKey<std::int32_t>::IsUnreadable() const;
template <>
bool PreferenceKey<float>::IsUnreadable() const;
template <>
bool PreferenceKey<bool>::IsUnreadable() const;

}  // namespace engine

// A catalogue's static property over a key: `Getter()` reads it, `Setter(value)` writes
// it (the two may share one name).
#define TAVIK_PREFERENCE_PROPERTY(Getter, Setter, Key)                           \
    static auto Getter() {                                                       \
        return (Key).Get();                                                      \
    }                                                                            \
    static void Setter(typename std::remove_cvref_t<decltype(Key)>::Arg value) { \
        (Key).Set(value);                                                        \
    }
