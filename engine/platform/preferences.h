#pragma once
// The device's key-value preference store: strings, 32-bit integers and floats under
// string keys, kept in one JSON file in the data folder ("preferences.json") that is
// replaced atomically on Save. A value written in one run is read in the next; a file
// found damaged is set aside and the store starts from the copy of the file that last
// read sound (see engine/platform/json_file.h). Each engine has its own store, read from
// its own data folder when it first reaches it: a new engine reads the disk again.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
  public:
    // Each getter gives `fallback` when the key is absent or holds another type.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    // A key holds one value; setting another type replaces it.
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    // The kinds of value the store holds.
    enum class Kind { String, Int, Float };
    // True when the key is there but its value cannot be read as `kind`: it holds
    // another kind, or the file held a value under it that did not fit and was dropped
    // on reading (until the key is set or deleted). An absent key is not unreadable.
    static bool IsUnreadable(std::string_view key, Kind kind);
    static void DeleteKey(std::string_view key);
    // Removes every key, and the stored credentials with them.
    static void DeleteAll();
    // Writes the store when it changed since the last save. False when the file could
    // not be written (the changes stay and the next Save tries again).
    static bool Save();

    // Forgets the values held in memory (unsaved changes included); the next access
    // reads the file of the current data folder again. A change of the data folder
    // reopens the store by itself, after saving what the old folder still owed.
    static void Reload();
};

}  // namespace engine
