/*
 * Loads a stored JSON file by running Read() on the file itself and, when that fails, on its last
 * good copy; the same parsing and member filter apply to both. What the user should be told
 * travels apart from the values, in a per-engine atomic that Load() raises through Notify() and
 * TakeDamagedFileNotice() empties. StoredJsonFile has no lock of its own, so a store shared
 * between threads must guard it. The two functions at the end turn documents into text for
 * writing.
 */
#include "engine/platform/json_file.h"

#include <atomic>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/files.h"
#include "engine/platform/json_input.h"

namespace engine {

namespace {

constexpr const char* kLastGoodSuffix = ".last-good";

// The notice not yet taken, per engine: a file damaged in one run is that run's to tell.
const PerEngineState<std::atomic<DamagedFileNotice>> g_pendingNotice;

std::atomic<DamagedFileNotice>& PendingNotice() {
    return g_pendingNotice.get();
}

// Keeps the worse of the pending notice and `notice`.
void Notify(DamagedFileNotice notice) {
    // Relies on the enum running from mild to bad. With StartedEmpty pending, StartedFromLastGood
    // is not greater and the loop ends at once; a failed exchange reloads `pending`, so a worse
    // notice set meanwhile is not overwritten.
    DamagedFileNotice pending = PendingNotice().load();
    while (pending < notice && !PendingNotice().compare_exchange_weak(pending, notice)) {
    }
}

}  // namespace

DamagedFileNotice TakeDamagedFileNotice() {
    return PendingNotice().exchange(DamagedFileNotice::None);
}

std::filesystem::path StoredJsonFile::CurrentPath() const {
    return DataFolder::PathOf(fileName_);
}

std::filesystem::path StoredJsonFile::LastGoodPath() const {
    return DataFolder::PathOf(fileName_ + kLastGoodSuffix);
}

std::string StoredJsonFile::Named(const std::filesystem::path& file) const {
    return "the " + what_ + " file " + file.string();
}

bool StoredJsonFile::Read(const std::filesystem::path& file, std::string& text,
                          std::string& problem) {
    std::optional<std::string> read = Files::ReadAll(file);
    if (!read) {
        problem = "cannot be read";
        return false;
    }
    text = std::move(*read);
    auto parsed = ParseJsonHugeNumbersAsNull(text, Named(file));
    // Catches both a discarded parse and sound JSON of another shape, such as `[1, 2]`. Returning
    // here leaves `values` and `dropped` as they were.
    if (!parsed.is_object()) {
        problem = "is damaged";
        return false;
    }
    dropped.clear();
    for (auto it = parsed.begin(); it != parsed.end();) {
        // An empty validator keeps every member.
        if (!keep_ || keep_(it.value())) {
            ++it;
            continue;
        }
        Log::Warning(Named(file) + ": dropped the value of \"" + it.key() +
                     "\", which does not fit; the other values are kept");
        dropped.insert(it.key());
        // erase() gives the iterator of the next member, so the loop must not advance again; the
        // key is logged first because `it` is no longer valid afterwards.
        it = parsed.erase(it);
    }
    values = std::move(parsed);
    return true;
}

bool StoredJsonFile::Write(const std::filesystem::path& file, std::string_view text) const {
    return ownerOnly_ ? Files::WritePrivate(file, text) : Files::WriteAll(file, text);
}

void StoredJsonFile::Load() {
    // Set even when no file exists, so that IsCurrent() holds afterwards and an absent file is not
    // looked for on each access.
    path_ = CurrentPath();
    values = nlohmann::ordered_json::object();
    dropped.clear();
    loaded_ = true;
    if (path_.empty() || !Files::Exists(path_))
        return;
    const std::filesystem::path lastGood = LastGoodPath();
    std::string text;
    std::string problem;
    // `text` is the file as read, so the copy still contains members that the validator dropped
    // from `values`.
    if (Read(path_, text, problem)) {
        // Read back sound from the disk: the copy to start from should the file be found
        // damaged later.
        if (!Write(lastGood, text))
            Log::Warning("could not keep a last good copy of " + Named(path_));
        return;
    }

    // Must come before the last good text is written to `path_`, which would otherwise replace the
    // damaged content.
    const std::filesystem::path aside = Files::MoveAside(path_);
    std::string said = Named(path_) + " " + problem +
                       (aside.empty() ? std::string("; it could not be moved aside")
                                      : "; kept as " + aside.string());
    const bool haveLastGood = Files::Exists(lastGood);
    std::string lastGoodProblem;
    if (haveLastGood && Read(lastGood, text, lastGoodProblem)) {
        Notify(DamagedFileNotice::StartedFromLastGood);
        // In the file's place at once, so that the next start finds it even when nothing
        // is saved before then.
        if (!Write(path_, text))
            Log::Warning("could not write the last good copy back to " + path_.string());
        Log::Warning(said + "; starting from its last good copy " + lastGood.string());
        return;
    }
    Notify(DamagedFileNotice::StartedEmpty);
    values = nlohmann::ordered_json::object();
    dropped.clear();
    if (haveLastGood)
        said += "; its last good copy " + lastGood.string() + " " + lastGoodProblem + " too";
    Log::Warning(said + "; starting empty");
}

void StoredJsonFile::Forget() {
    // `path_` stays, but IsCurrent() needs `loaded_` as well.
    loaded_ = false;
    values = nlohmann::ordered_json::object();
    dropped.clear();
}

std::string DumpJson(const nlohmann::ordered_json& document, int indent) {
    return document.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AppendJsonLine(std::string_view fileName, const nlohmann::ordered_json& document) {
    // The default indent of -1 puts no line breaks between members, and those inside strings are
    // escaped, so one document stays one line.
    return Files::AppendLine(DataFolder::PathOf(fileName), DumpJson(document));
}

}  // namespace engine
