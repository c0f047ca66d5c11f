#include "engine/platform/json_file.h"

#include <atomic>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/json_input.h"

namespace engine {

namespace {

std::atomic<bool>& DamagedFileNotice() {
    static std::atomic<bool> pending{false};
    return pending;
}

}  // namespace

bool TakeDamagedFileNotice() {
    return DamagedFileNotice().exchange(false);
}

nlohmann::ordered_json LoadJsonObjectFile(
    const std::filesystem::path& path, std::string_view what,
    const std::function<bool(const nlohmann::ordered_json&)>& keep) {
    auto empty = nlohmann::ordered_json::object();
    if (path.empty() || !Files::Exists(path))
        return empty;
    std::optional<std::string> text = Files::ReadAll(path);
    std::string problem;
    if (!text) {
        problem = "cannot be read";
    } else {
        auto parsed = ParseJson(*text, "the " + std::string(what) + " file " + path.string());
        if (parsed.is_object()) {
            for (auto it = parsed.begin(); it != parsed.end();) {
                if (!keep || keep(it.value())) {
                    ++it;
                    continue;
                }
                Log::Warning("the " + std::string(what) + " file " + path.string() +
                             ": dropped the value of \"" + it.key() +
                             "\", which does not fit; the other values are kept");
                it = parsed.erase(it);
            }
            return parsed;
        }
        problem = "is damaged";
    }
    DamagedFileNotice() = true;
    std::filesystem::path aside = Files::MoveAside(path);
    Log::Warning("the " + std::string(what) + " file " + path.string() + " " + problem +
                 (aside.empty() ? std::string("; it could not be moved aside")
                                : "; kept as " + aside.string()) +
                 "; starting empty");
    return empty;
}

std::filesystem::path StoredJsonFile::CurrentPath() const {
    return DataFolder::PathOf(fileName_);
}

void StoredJsonFile::Load() {
    path_ = CurrentPath();
    values = LoadJsonObjectFile(path_, what_, keep_);
    loaded_ = true;
}

void StoredJsonFile::Forget() {
    loaded_ = false;
    values = nlohmann::ordered_json::object();
}

std::string DumpJson(const nlohmann::ordered_json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AppendJsonLine(std::string_view fileName, const nlohmann::ordered_json& document) {
    return Files::AppendLine(DataFolder::PathOf(fileName), DumpJson(document));
}

}  // namespace engine
