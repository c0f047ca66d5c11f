#pragma once
// The device's key-value preference store: strings, 32-bit integers and floats under
// string keys, kept in one JSON file in the data folder ("preferences.json") that is
// replaced atomically on Save. A value written in one run is read in the next.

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
