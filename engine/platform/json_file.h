#pragma once
// Reads a stored JSON object file for the stores of the data folder. A file that is
// missing gives an empty object; one that is unreadable or damaged is moved aside
// (kept, never deleted), a warning is logged and the caller starts empty. A member
// that does not fit is dropped with a warning and the rest of the file is kept.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// `what` names the store in the warnings ("preferences"); `keep` checks one member's
// value (a member it refuses is dropped; its value is not logged, it may be a secret).
nlohmann::ordered_json LoadJsonObjectFile(
    const std::filesystem::path& path, std::string_view what,
    const std::function<bool(const nlohmann::ordered_json&)>& keep);

// True once after a stored file was found damaged and moved aside (since the last
// call): the application tells the user once on screen, not only in the log.
bool TakeDamagedFileNotice();

// A JSON object file of the data folder that a store holds in memory: read on first use
// and read again once the data folder has changed.
class StoredJsonFile {
  public:
    // Checks one member's value (see LoadJsonObjectFile).
    using Validator = std::function<bool(const nlohmann::ordered_json&)>;
    StoredJsonFile(std::string fileName, std::string what, Validator keep)
        : fileName_(std::move(fileName)), what_(std::move(what)), keep_(std::move(keep)) {}

    // True while `values` are those of the file in the current data folder.
    bool IsCurrent() const { return loaded_ && CurrentPath() == path_; }
    // Whether anything was read yet (a store saves what it owes before moving on).
    bool IsLoaded() const { return loaded_; }
    std::filesystem::path CurrentPath() const;
    // Reads the current folder's file (see LoadJsonObjectFile).
    void Load();
    // Drops what is held; the next IsCurrent() is false.
    void Forget();
    const std::filesystem::path& path() const { return path_; }

    nlohmann::ordered_json values = nlohmann::ordered_json::object();

  private:
    std::string fileName_;
    std::string what_;
    Validator keep_;
    bool loaded_ = false;
    std::filesystem::path path_;
};

// The compact text of a document; text that is not valid UTF-8 is written with U+FFFD
// in its place instead of failing.
std::string DumpJson(const nlohmann::ordered_json& document, int indent = -1);

// Appends the document as one line of `fileName` in the data folder (analytics and push
// stand-ins keep what they would send this way).
bool AppendJsonLine(std::string_view fileName, const nlohmann::ordered_json& document);

}  // namespace engine
