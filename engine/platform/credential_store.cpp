/*
 * Holds credentials as a JSON object in memory, one store per engine, backed by an owner-only
 * file. Each public call locks the store; all but Reload then bring the object up to date from the
 * file before using it. A change rewrites the whole file before the call returns, still under the
 * lock.
 */
#include "engine/platform/credential_store.h"

#include <sys/stat.h>

#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/files.h"
#include "engine/platform/json_file.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFileName = "credentials.json";

bool IsText(const Json& value) {
    return value.is_string();
}

// A file that others can read (copied in, or made by an older build) is closed again.
void RestrictToOwner(const std::filesystem::path& path) {
    struct stat info {};
    // The mask 0077 picks the group and other bits: 0644 leaves 0044 and is tightened, 0600 leaves
    // 0 and is left alone. A file that is not there ends here too.
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & 0077) == 0)
        return;
    if (::chmod(path.c_str(), 0600) == 0) {
        Log::Warning("the credential file was readable by others; restricted it to its owner");
    } else {
        Log::Error("the credential file is readable by others and could not be restricted");
    }
}

struct Store {
    std::mutex mutex;
    StoredJsonFile file{kFileName, "credential", IsText, /*ownerOnly=*/true};
    // An alias for the object inside file, so what the methods change here is what Write saves.
    Json& values = file.values;

    void EnsureLoaded() {
        if (file.IsCurrent())
            return;
        // Access is narrowed before the contents are loaded.
        if (!file.CurrentPath().empty())
            RestrictToOwner(file.CurrentPath());
        file.Load();
    }

    bool Write() {
        // With nothing to store and no file, success needs no new file. If a file exists, the
        // empty object is still written, so deleted keys leave the disk as well.
        if (values.empty() && !Files::Exists(file.path()))
            return true;
        if (Files::WritePrivate(file.path(), DumpJson(values)))
            return true;
        Log::Error("the credentials could not be saved");
        return false;
    }
};

// Each engine has its own store, read from its own data folder.
const PerEngineState<Store> g_store;

Store& TheStore() {
    return g_store.get();
}

}  // namespace

std::string Credentials::Get(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    auto it = s.values.find(std::string(key));
    return it == s.values.end() ? std::string() : it->get<std::string>();
}

bool Credentials::Has(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    return s.values.contains(std::string(key));
}

bool Credentials::Set(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    s.values[std::string(key)] = std::string(value);
    return s.Write();
}

bool Credentials::Delete(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    // An absent key changes nothing, so it counts as success without a write.
    if (s.values.erase(std::string(key)) == 0)
        return true;
    return s.Write();
}

bool Credentials::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.EnsureLoaded();
    s.values = Json::object();
    return s.Write();
}

void Credentials::Reload() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.file.Forget();
}

}  // namespace engine
