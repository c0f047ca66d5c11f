#pragma once
// Typed access by key to the device's preference store: strings, integers, floats,
// flags (stored as 1 or 0) and arrays packed into one text. A missing key reads as "",
// 0, 0.0 or false; every write is saved at once.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

class BaseProfile {
  public:
    static std::string GetStringValue(std::string_view key);
    static int GetIntValue(std::string_view key);
    static float GetFloatValue(std::string_view key);
    static bool GetBoolValue(std::string_view key);

    static void SetStringValue(std::string_view key, std::string_view value);
    static void SetIntValue(std::string_view key, int value);
    static void SetFloatValue(std::string_view key, float value);
    static void SetBoolValue(std::string_view key, bool value);

    static void AddIntValue(std::string_view key, int value);
    static void AddFloatValue(std::string_view key, float value);

    // Arrays: numbers joined by "|", flags as "True"/"False" joined by "|", strings
    // joined by a line break. An empty array is not stored.
    static void SetStringArrayValue(std::string_view key, const std::vector<std::string>& values);
    static void SetIntArrayValue(std::string_view key, const std::vector<int>& values);
    static void SetFloatArrayValue(std::string_view key, const std::vector<float>& values);
    static void SetBoolArrayValue(std::string_view key, const std::vector<bool>& values);

    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key);

    // Element `index`; a missing array is first created (10 empty strings, 50 zeros or
    // 50 false flags). An index outside the array is logged and reads as the default.
    static std::string GetStringArrayIndex(std::string_view key, int index);
    static int GetIntArrayIndex(std::string_view key, int index);
    static float GetFloatArrayIndex(std::string_view key, int index);
    static bool GetBoolArrayIndex(std::string_view key, int index);

    // Element writes; an index outside the array is logged and changes nothing.
    static void SetStringArrayValueWithIndex(std::string_view key, int index, std::string_view val);
    // Adds `val` to the element.
    static void SetIntArrayValueWithIndex(std::string_view key, int index, int val);
    // The element becomes 0 when `val` is -1, else element + `val`.
    static void AddToIntArrayValueWithIndex(std::string_view key, int index, int val);
    // The element becomes 0.0 when `val` is -1, else `val`.
    static void SetFloatArrayValueWithIndex(std::string_view key, int index, int val);
    // The element becomes 0.0 when `val` is -1, else element + `val`.
    static void AddToFloatArrayValueWithIndex(std::string_view key, int index, int val);

    // Removes every key of the store (and the stored credentials), then saves.
    static void DeleteAll();
    static bool HasKey(std::string_view key);
};

}  // namespace shell
