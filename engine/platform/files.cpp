/*
 * Finds the data folder and does the file work for it. A folder is chosen from the engine's own
 * setting, then the process-wide one, then the environment, and is created on first use; file
 * names are joined to it only if they are plain names. Whole-file writes go through a temporary
 * file and a rename, so a reader sees the old or the new contents, never a mixture. Most failures
 * come back as false, nullopt or an empty path, which lets a refused name pass straight into the
 * read and write calls.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/util/time_text.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The data folder and the write fault hook of one engine (or of the process, outside
// any engine): each engine has its own, so a folder or a hook that one engine was given
// is not the next one's.
struct FolderState {
    // Guards the other fields. It is held for short reads and updates, not during disk work or
    // while the hook runs.
    std::mutex mutex;
    // Unset: outside any engine the default; in an engine the folder set outside any
    // engine (the program's --data-dir), else the default.
    std::optional<fs::path> root;
    fs::path created;  // the folder last made sure to exist
    fs::path failed;   // the folder that could not be made (said once, not every access)
    // Returning false stops the write at the given stage.
    std::function<bool(WriteStage)> faultHook;
};

const PerEngineState<FolderState> g_folder;

FolderState& State() {
    return g_folder.get();
}

// The root in force for `state`: its own, else the process's, else empty (the default).
fs::path RootOf(FolderState& state) {
    {
        // This lock is released before the process record's is taken, so the two are never held
        // together and cannot deadlock.
        std::lock_guard lock(state.mutex);
        if (state.root)
            return *state.root;
    }
    FolderState& process = g_folder.outside();
    // Outside any engine both names mean the same record, which was already found to have no root.
    if (&process == &state)
        return {};
    std::lock_guard lock(process.mutex);
    return process.root.value_or(fs::path());
}

std::string ErrnoText() {
    return std::strerror(errno);
}

bool AskFaultHook(WriteStage stage) {
    // The hook runs on a copy without the lock, so it may itself use the data folder. With no hook
    // set, the write goes on.
    std::function<bool(WriteStage)> hook;
    {
        FolderState& state = State();
        std::lock_guard lock(state.mutex);
        hook = state.faultHook;
    }
    return !hook || hook(stage);
}

bool WriteFully(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    // write may take fewer bytes than asked: if 60 of 100 go out, p moves on 60 and 40 are left. A
    // call interrupted by a signal is repeated. Empty data succeeds at once.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The file sits beside its target because rename cannot cross file systems. Process id and counter
// keep writers apart: "a.json" in process 41 first gives ".a.json.tmp-41-0". The leading dot hides
// it from List patterns such as "*".
fs::path TemporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    return path.parent_path() / name;
}

void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary file, write, flush to disk, rename over the target, flush the folder.
bool WriteAtomically(const fs::path& path, std::string_view data, bool privateFile) {
    if (path.empty())
        return false;
    const fs::path temp = TemporaryPathFor(path);
    const mode_t mode = privateFile ? 0600 : 0666;
    // O_EXCL makes the open fail if the name is taken, so another file is never overwritten or
    // followed through a link.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        Log::Error("cannot create " + temp.string() + ": " + ErrnoText());
        return false;
    }
    // The umask can only take bits away; a private file must still be exactly 0600.
    bool ok = (!privateFile || ::fchmod(fd, 0600) == 0) && WriteFully(fd, data) && ::fsync(fd) == 0;
    // Logged before the close and unlink below, which could replace errno.
    if (!ok)
        Log::Error("cannot write " + temp.string() + ": " + ErrnoText());
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Stopping here leaves the finished temporary file on disk and the target untouched, as a
    // crash at this point would.
    if (!AskFaultHook(WriteStage::TemporaryWritten))
        return false;
    // Done only after the data was flushed; renaming earlier could leave a crash with the new name
    // on incomplete contents.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace " + path.string() + ": " + ErrnoText());
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder, so the folder is flushed for it to last through a
    // power loss. A failure here does not change the result.
    SyncFolder(path.parent_path());
    return true;
}

std::string UtcStamp() {
    return FormatTime(std::time(nullptr), "%Y%m%dT%H%M%SZ", TimeZone::Utc);
}

}  // namespace

void DataFolder::SetRoot(const fs::path& root) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // An empty root clears the setting, so the process-wide or default folder applies again.
    if (root.empty()) {
        state.root.reset();
    } else {
        state.root = root;
    }
}

fs::path DataFolder::DefaultRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG rules ask; the choice then falls to HOME, and
    // without that to the current folder.
    if (xdg != nullptr && xdg[0] == '/')
        return fs::path(xdg) / "tavik-lessons";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return fs::path(home) / ".local" / "share" / "tavik-lessons";
    }
    return fs::path(".") / "tavik-lessons";
}

fs::path DataFolder::Root() {
    FolderState& state = State();
    fs::path root = RootOf(state);
    if (root.empty())
        root = DefaultRoot();
    {
        std::lock_guard lock(state.mutex);
        // A folder made once is taken to exist while the root stays the same, which spares a disk
        // call on each access.
        if (state.created == root)
            return root;
    }
    std::error_code error;
    // Runs without the lock. An existing folder is no error, so two threads arriving together both
    // succeed.
    fs::create_directories(root, error);
    std::lock_guard lock(state.mutex);
    if (!error) {
        state.created = root;
    } else if (state.failed != root) {
        // The root is returned even when it could not be made; the file calls that use it then
        // fail on their own.
        state.failed = root;
        Log::Error("cannot create the data folder " + root.string() + ": " + error.message());
    }
    return root;
}

// Takes both "--data-dir /d" and "--data-dir=/d", and the first match wins. A flag at the very end
// with no value is passed over, while "--data-dir=" gives an empty text.
std::optional<std::string> DataFolder::ArgumentValue(const std::vector<std::string>& args) {
    constexpr std::string_view kFlag = "--data-dir";
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == kFlag && i + 1 < args.size())
            return args[i + 1];
        // The size test comes first so that the index is valid. The flag has 10 characters, so '='
        // must be at index 10 and the value starts at 11; "--data-directory" does not match.
        if (arg.size() > kFlag.size() && arg.substr(0, kFlag.size()) == kFlag &&
            arg[kFlag.size()] == '=') {
            return std::string(arg.substr(kFlag.size() + 1));
        }
    }
    return std::nullopt;
}

// Without a slash, "." or "..", a name cannot lead out of the folder. A zero byte is refused
// because system calls would end the name there.
bool DataFolder::IsPlainFileName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find('/') == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

fs::path DataFolder::PathOf(std::string_view fileName) {
    if (!IsPlainFileName(fileName)) {
        Log::Error("refused a data file name that is not a plain file name");
        return {};
    }
    return Root() / fs::path(std::string(fileName));
}

std::optional<std::string> Files::ReadAll(const fs::path& path) {
    if (path.empty())
        return std::nullopt;
    std::error_code error;
    if (fs::is_directory(path, error)) {  // it opens, but reading it fails
        Log::Warning(path.string() + " is a folder, not a file");
        return std::nullopt;
    }
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        // An empty file yields an empty text, which callers can tell from the nullopt of a failed
        // read.
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return std::nullopt;
        return data;
    } catch (const std::exception& e) {
        // The stream buffer throws on a failed read (an I/O error, a folder on a file
        // system that lets it open).
        Log::Warning("cannot read " + path.string() + ": " + e.what());
        return std::nullopt;
    }
}

bool Files::WriteAll(const fs::path& path, std::string_view data) {
    return WriteAtomically(path, data, false);
}

bool Files::WritePrivate(const fs::path& path, std::string_view data) {
    return WriteAtomically(path, data, true);
}

bool Files::Exists(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error);
}

std::optional<std::uintmax_t> Files::Size(const fs::path& path) {
    std::error_code error;
    if (path.empty())
        return std::nullopt;
    std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    return size;
}

std::optional<Files::Clock::time_point> Files::LastWriteTime(const fs::path& path) {
    std::error_code error;
    if (path.empty())
        return std::nullopt;
    auto time = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // File times use a clock with its own epoch, so the value is moved to the system clock before
    // its precision is fitted to Clock.
    return std::chrono::time_point_cast<Clock::duration>(fs::file_time_type::clock::to_sys(time));
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    if (path.empty())
        return false;
    // Removing a file that is not there sets no error, so it counts as success.
    fs::remove(path, error);
    return !error;
}

bool Files::AppendLine(const fs::path& path, std::string_view line) {
    if (path.empty())
        return false;
    // O_APPEND places each write at the current end of the file, even with several writers. Unlike
    // the whole-file writes, nothing is flushed to disk here.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        Log::Error("cannot open " + path.string() + ": " + ErrnoText());
        return false;
    }
    std::string text(line);
    text += '\n';
    // One write call, so lines from several writers never interleave.
    bool ok = WriteFully(fd, text);
    ::close(fd);
    return ok;
}

std::vector<fs::path> Files::List(const fs::path& folder, std::string_view pattern) {
    std::vector<fs::path> found;
    std::error_code error;
    const std::string glob(pattern);
    // The error code forms keep the iterator from throwing: a folder that is missing or unreadable
    // gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        // FNM_PERIOD means a leading dot must be matched by a dot in the pattern.
        if (::fnmatch(glob.c_str(), it->path().filename().c_str(), FNM_PERIOD) == 0) {
            found.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting gives the same order on each call.
    std::sort(found.begin(), found.end());
    return found;
}

fs::path Files::MoveAside(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + UtcStamp();
    fs::path target = base;
    // The stamp counts whole seconds, so a second move within one second needs a suffix: "-1",
    // then "-2".
    for (int n = 1; Exists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        Log::Error("cannot move " + path.string() + " aside: " + error.message());
        // An empty path tells the caller that the file was not moved.
        return {};
    }
    return target;
}

void Files::SetWriteFaultHook(std::function<bool(WriteStage)> hook) {
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    // An empty function removes the hook, since AskFaultHook treats it as none.
    state.faultHook = std::move(hook);
}

}  // namespace engine
