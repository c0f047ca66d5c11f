#pragma once
// The application's persistent data folder and the file operations on it. Writes go
// through a temporary file that is flushed and renamed, so a reader never sees a half
// written file and a crash in the middle leaves the old file as it was.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
  public:
    // Uses `root` from now on; an empty path goes back to where it started. Each engine
    // has its own folder: set while an engine runs, it is that engine's; set outside any
    // engine (the program's --data-dir), it is where every engine starts that sets none
    // of its own (else the default). The folder is created on first use, not here.
    static void SetRoot(const std::filesystem::path& root);
    // The folder, created when it does not exist yet: the root set with SetRoot (the
    // engine's, else the one set outside any engine), else $XDG_DATA_HOME/tavik-lessons,
    // else ~/.local/share/tavik-lessons.
    static std::filesystem::path Root();
    // The default folder from the environment (not created).
    static std::filesystem::path DefaultRoot();
    // The value of "--data-dir DIR" or "--data-dir=DIR" among the program arguments.
    static std::optional<std::string> ArgumentValue(const std::vector<std::string>& args);
    // Root() / fileName. A name that is empty, ".", "..", or holds a path separator or
    // a NUL is refused: the result is then empty (every file operation fails on it)
    // and an error is logged, so outside text can never walk out of the folder.
    static std::filesystem::path PathOf(std::string_view fileName);
    static bool IsPlainFileName(std::string_view fileName);
};

// Where an atomic write stands when the fault hook is asked.
enum class WriteStage {
    TemporaryWritten,  // the new content is flushed to the temporary file, not renamed
};

class Files {
  public:
    using Clock = std::chrono::system_clock;

    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // Replaces the file atomically (temporary file in the same folder, flush, rename).
    // The new file gets the usual permissions (0666 less the umask).
    static bool WriteAll(const std::filesystem::path& path, std::string_view data);
    // The same, but the file is readable and writable by this user alone (0600) from
    // the moment it exists, whatever the umask.
    static bool WritePrivate(const std::filesystem::path& path, std::string_view data);
    static bool Exists(const std::filesystem::path& path);
    static std::optional<std::uintmax_t> Size(const std::filesystem::path& path);
    static std::optional<Clock::time_point> LastWriteTime(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool Delete(const std::filesystem::path& path);
    // Appends `line` and a line feed, creating the file when it is missing.
    static bool AppendLine(const std::filesystem::path& path, std::string_view line);
    // Regular files directly in `folder` whose names match the shell pattern (`*`, `?`,
    // `[...]`), sorted by name.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder,
                                                   std::string_view pattern);
    // Renames a file that cannot be used to "<name>.damaged-<UTC time>[-n]" beside it,
    // so nothing is lost. Returns the new path, or empty when the rename failed.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

    // Test hook: asked at each stage of an atomic write; returning false stops the write
    // there as if the process had been killed (the temporary file stays, nothing is
    // renamed, the write reports failure). An empty function removes the hook. The hook
    // is the running engine's (each engine starts without one), or the process's outside
    // any engine.
    static void SetWriteFaultHook(std::function<bool(WriteStage)> hook);
};

}  // namespace engine
