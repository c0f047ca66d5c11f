#pragma once
// Reads a stored JSON object file for the stores of the data folder. A file that is
// missing gives an empty object. Each time the file reads sound, its text is kept beside
// it as "<name>.last-good" (written atomically, with the file's own permissions). A file
// that is unreadable or damaged is moved aside (kept, never deleted), a warning is logged,
// and the store starts from the last good copy (written back in the file's place), or
// empty when there is none that reads sound. A member that does not fit, a number too
// large for the reader among them, is dropped with a warning and the rest is kept.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What the application tells the user, once, after a stored file was found damaged.
enum class DamagedFileNotice {
    None,
    StartedFromLastGood,  // every damaged file had a last good copy to start from
    StartedEmpty,         // at least one store lost what it held
};

// The notice since the last call (the worse one when two stores were damaged), then None
// until another file is found damaged. Each engine has its own: a file found damaged
// while one engine ran is not told in the next.
DamagedFileNotice TakeDamagedFileNotice();

// A JSON object file of the data folder that a store holds in memory: read on first use
// and read again once the data folder has changed.
class StoredJsonFile {
  public:
    // Checks one member's value: a member it refuses is dropped (its value is not logged,
    // it may be a secret).
    using Validator = std::function<bool(const nlohmann::ordered_json&)>;
    // `what` names the store in the warnings ("preferences"); an `ownerOnly` file and its
    // last good copy are readable by this user alone (0600).
    StoredJsonFile(std::string fileName, std::string what, Validator keep, bool ownerOnly = false)
        : fileName_(std::move(fileName)),
          what_(std::move(what)),
          keep_(std::move(keep)),
          ownerOnly_(ownerOnly) {}

    // True while `values` are those of the file in the current data folder.
    bool IsCurrent() const { return loaded_ && CurrentPath() == path_; }
    // Whether anything was read yet (a store saves what it owes before moving on).
    bool IsLoaded() const { return loaded_; }
    std::filesystem::path CurrentPath() const;
    // The last good copy beside the file of the current data folder.
    std::filesystem::path LastGoodPath() const;
    // Reads the current folder's file (see the top of this header).
    void Load();
    // Drops what is held; the next IsCurrent() is false.
    void Forget();
    const std::filesystem::path& path() const { return path_; }

    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // The members of the file read last whose values were dropped.
    std::set<std::string, std::less<>> dropped;

  private:
    // The file parsed into `values` and `dropped`; false (and `problem` says why) when
    // it cannot be read or is not a JSON object. `text` gets what was read.
    bool Read(const std::filesystem::path& file, std::string& text, std::string& problem);
    bool Write(const std::filesystem::path& file, std::string_view text) const;
    std::string Named(const std::filesystem::path& file) const;

    std::string fileName_;
    std::string what_;
    Validator keep_;
    bool ownerOnly_;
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
