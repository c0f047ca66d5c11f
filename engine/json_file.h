#pragma once
// Reads a stored JSON object file for the stores of the data folder. A file that is
// missing gives an empty object; one that is unreadable or damaged is moved aside
// (kept, never deleted), a warning is logged and the caller starts empty.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// `what` names the store in the warning ("preferences"); `valid` checks the parsed
// object's content (an object it refuses counts as damaged).
nlohmann::ordered_json LoadJsonObjectFile(
    const std::filesystem::path& path, std::string_view what,
    const std::function<bool(const nlohmann::ordered_json&)>& valid);

// A JSON object file of the data folder that a store holds in memory: read on first use
// and read again once the data folder has changed.
class StoredJsonFile {
  public:
    using Validator = std::function<bool(const nlohmann::ordered_json&)>;
    StoredJsonFile(std::string fileName, std::string what, Validator valid)
        : fileName_(std::move(fileName)), what_(std::move(what)), valid_(std::move(valid)) {}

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
    Validator valid_;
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
