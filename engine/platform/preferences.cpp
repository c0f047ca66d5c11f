/*
 * Holds typed preferences in memory, one store per engine, backed by a JSON file in the data
 * folder. An accessor locks the store's mutex, has EnsureLoaded() bring in the current folder's
 * file, then reads through Find() or changes the values through Put(). Changes only set `dirty`;
 * they reach the disk through Save(), or through EnsureLoaded() when the data folder has changed.
 * Reload() instead discards what is in memory.
 */
#include "engine/platform/preferences.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/files.h"
#include "engine/platform/json_file.h"
#include "engine/platform/json_input.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// On disk every key maps to a one-member object that names its slot:
// {"Language": {"string": "Myanmar"}, "IntroDone": {"int": 1}, "VolumeMusic": {"float": 0.4}}.
// A float that is not finite is written as the text "nan", "inf" or "-inf".
constexpr const char* kFileName = "preferences.json";
constexpr const char* kString = "string";
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";

// JSON has no notation for these numbers, so they travel as text; other text in a float slot is
// refused.
bool IsNonFiniteText(const Json& value) {
    return value.is_string() && (value == "nan" || value == "inf" || value == "-inf");
}

// A value of the file that the store can hold; one that does not fit (another shape,
// an integer beyond 32 bits, a float beyond a float's range) is dropped on reading.
bool IsValidEntry(const Json& entry) {
    // begin() below needs a member to exist, and exactly one keeps the type unambiguous: `{"int":
    // 1, "float": 2}` is dropped.
    if (!entry.is_object() || entry.size() != 1)
        return false;
    const std::string& slot = entry.begin().key();
    const Json& value = entry.begin().value();
    if (slot == kString)
        return value.is_string();
    // For example, `{"int": 3000000000}` is beyond 2147483647 and `{"int": 1.5}` is a float, so
    // both are dropped.
    if (slot == kInt)
        return JsonInteger<std::int32_t>(value).has_value();
    if (slot == kFloat)
        return JsonReal<float>(value).has_value() || IsNonFiniteText(value);
    return false;
}

Json FloatJson(float value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // A double holds every float exactly, so the value survives the round trip, though 0.4f
    // appears in the file as 0.4000000059604645.
    return static_cast<double>(value);
}

float FloatFromJson(const Json& value) {
    if (auto number = JsonReal<float>(value))
        return *number;
    if (value == "inf")
        return std::numeric_limits<float>::infinity();
    if (value == "-inf")
        return -std::numeric_limits<float>::infinity();
    // What is left is "nan", since IsValidEntry() and FloatJson() let no other text into a float
    // slot.
    return std::numeric_limits<float>::quiet_NaN();
}

// The methods do not lock: their callers hold `mutex` for the whole operation, including any use
// of a pointer that Find() returned.
struct Store {
    std::mutex mutex;
    bool dirty = false;
    StoredJsonFile file{kFileName, "preferences", IsValidEntry};
    // Refers to the file's own member, so whatever Load() or Forget() assigns there shows here at
    // once.
    Json& values = file.values;

    // Called with the mutex held: makes sure the values of the current folder are in.
    void EnsureLoaded() {
        if (file.IsCurrent())
            return;
        // Must run before Load(): until then path() still names the previous folder's file, which
        // is where these changes belong.
        if (file.IsLoaded() && dirty)
            WriteLocked();
        file.Load();
        dirty = false;
    }

    bool WriteLocked() {
        if (!Files::WriteAll(file.path(), DumpJson(values, 2))) {
            Log::Error("the preferences could not be saved to " + file.path().string());
            return false;
        }
        // Cleared only after a successful write, so a failed save is tried again by the next
        // Save().
        dirty = false;
        return true;
    }

    // Null both for an absent key and for one stored under another type: with `{"int": 1}` stored,
    // looking for "string" finds nothing and the caller gives its fallback.
    const Json* Find(std::string_view key, const char* slot) {
        EnsureLoaded();
        auto it = values.find(std::string(key));
        if (it == values.end())
            return nullptr;
        auto value = it->find(slot);
        return value == it->end() ? nullptr : &*value;
    }

    void Put(std::string_view key, const char* slot, Json value) {
        EnsureLoaded();
        Json entry = Json::object();
        entry[slot] = std::move(value);
        // Replaces the whole entry instead of adding a slot, so a key that changes type, say from
        // `{"int": 1}` to `{"string": "x"}`, keeps the single member that IsValidEntry() demands.
        values[std::string(key)] = std::move(entry);
        Forgive(key);
        dirty = true;
    }

    // A key written or deleted no longer holds what the file could not give.
    void Forgive(std::string_view key) {
        if (auto it = file.dropped.find(key); it != file.dropped.end())
            file.dropped.erase(it);
    }
};

// Each engine has its own store, read from its own data folder.
const PerEngineState<Store> g_store;

Store& TheStore() {
    return g_store.get();
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    const Json* value = s.Find(key, kString);
    // The text is copied while the lock is held; the stored string may change once it is released.
    return value ? value->get<std::string>() : std::string(fallback);
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    const Json* value = s.Find(key, kInt);
    return value ? JsonInteger<std::int32_t>(*value).value_or(fallback) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    const Json* value = s.Find(key, kFloat);
    return value ? FloatFromJson(*value) : fallback;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Put(key, kString, std::string(value));
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Put(key, kInt, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.Put(key, kFloat, FloatJson(value));
}

bool Preferences::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    return s.values.contains(std::string(key));
}

bool Preferences::IsUnreadable(std::string_view key, Kind kind) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    // Asked first, because a dropped key is no longer in `values` and would pass for an absent one
    // below.
    if (s.file.dropped.contains(key))
        return true;
    auto it = s.values.find(std::string(key));
    if (it == s.values.end())
        return false;
    const char* slot = kind == Kind::String ? kString : kind == Kind::Int ? kInt : kFloat;
    // A sound value of another type counts too: `{"int": 1}` is unreadable as a String, matching
    // the fallback that GetString() gives for it.
    return !it->contains(slot);
}

void Preferences::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    s.Forgive(key);
    if (s.values.erase(std::string(key)) > 0)
        s.dirty = true;
}

void Preferences::DeleteAll() {
    {
        // The inner block releases the mutex before the credentials are deleted.
        Store& s = TheStore();
        std::lock_guard lock(s.mutex);
        s.EnsureLoaded();
        if (!s.values.empty())
            s.dirty = true;
        s.values = Json::object();
        s.file.dropped.clear();
    }
    Credentials::DeleteAll();
}

bool Preferences::Save() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    // With nothing changed, no file is written and the result is true.
    return !s.dirty || s.WriteLocked();
}

void Preferences::Reload() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Leaves the file not loaded, so the next EnsureLoaded() reads it again without first writing
    // the unsaved changes.
    s.file.Forget();
    s.dirty = false;
}

}  // namespace engine
