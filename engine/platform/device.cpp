/*
 * Keeps one record of device settings per engine behind a mutex, and adds the services that reach
 * beyond it: the installation id, links and quitting. Setters store values for others to read and
 * apply nothing to hardware. The id is read from disk or made on first request, then served from
 * the record while its path stays the same. Opening a link and quitting copy what they need under
 * the lock and act after releasing it.
 */
#include "engine/platform/device.h"

#include <openssl/rand.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <mutex>
#include <random>

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/core/worker_pool.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"

// POSIX leaves this declaration to the program; it hands the process's environment on to xdg-open.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kIdFileName = "installation-id";

struct DeviceState {
    Resolution display;
    Resolution screen;
    bool fullScreen = true;
    int qualityLevel = 3;
    int targetFrameRate = Device::kPlatformDefaultFrameRate;
    int sleepTimeout = Device::kSystemSetting;
    bool runInBackground = false;
    bool openLinksInBrowser = false;
    bool quitRequested = false;
    std::function<void()> quitHandler;
    // Where id belongs. When the data folder changes, the path no longer matches and the id is
    // looked up again.
    std::filesystem::path idPath;
    std::string id;
};

// Each engine has its own device record (and lock), made with the defaults.
struct LockedDeviceState {
    std::mutex mutex;
    DeviceState state;
};
const PerEngineState<LockedDeviceState> g_device;

// Must be held around each use of State(). It is not recursive, so code holding it must not call a
// Device method that locks.
std::mutex& Mutex() {
    return g_device.get().mutex;
}

DeviceState& State() {
    return g_device.get().state;
}

// Accepts just the form NewId makes; upper-case digits or any other length count as damage.
bool IsValidId(const std::string& id) {
    if (id.size() != 32)
        return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Sixteen random bytes become 32 digits, high half first: 0xA7 gives "a7". If OpenSSL's generator
// fails, the bytes come from std::random_device, so an id is still made.
std::string NewId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device fallback;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(fallback());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += kHex[b >> 4];
        id += kHex[b & 0xF];
    }
    return id;
}

void LaunchBrowser(std::string url) {
    // The task owns its copy of the link, since it can run after the caller has returned. Running
    // on a worker also keeps the wait for the child off the calling thread.
    WorkerPool::Shared().Submit([url = std::move(url)] {
        // The link is passed as one argument with no shell in between, so characters such as & or
        // ; reach xdg-open unchanged.
        const char* argv[] = {"xdg-open", url.c_str(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            Log::Warning("xdg-open could not be started");
            return;
        }
        int status = 0;
        // Collects the ended child, which would otherwise stay behind as a zombie process.
        waitpid(child, &status, 0);
    });
}

}  // namespace

std::string Device::DeviceUniqueIdentifier() {
    // Held through the file work as well, so two first calls at once in an engine get the same id
    // rather than each making one.
    std::lock_guard lock(Mutex());
    DeviceState& s = State();
    std::filesystem::path path = DataFolder::PathOf(kIdFileName);
    if (!s.id.empty() && path == s.idPath)
        return s.id;
    std::string id;
    if (auto stored = Files::ReadAll(path)) {
        id = *stored;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
            id.pop_back();
    }
    // A missing file leaves id empty, which also fails this check; only a file that exists is
    // moved aside and warned about.
    if (!IsValidId(id)) {
        if (Files::Exists(path)) {
            // Comes before the write, which would otherwise replace the damaged file and lose its
            // contents.
            Files::MoveAside(path);
            Log::Warning("the stored installation id was unreadable; made a new one");
        }
        id = NewId();
        if (!Files::WriteAll(path, id + "\n"))
            Log::Error("the installation id could not be stored");
    }
    // Kept even if storing failed, so the id stays the same for this engine while the path does.
    s.idPath = path;
    s.id = id;
    return id;
}

void Device::SetDisplay(Resolution display) {
    std::lock_guard lock(Mutex());
    State().display = display;
    // The drawing size follows the display, so a size given earlier to SetResolution is lost; the
    // full-screen flag stays.
    State().screen = display;
}

Resolution Device::CurrentResolution() {
    std::lock_guard lock(Mutex());
    return State().display;
}

int Device::ScreenWidth() {
    std::lock_guard lock(Mutex());
    return State().screen.width;
}

int Device::ScreenHeight() {
    std::lock_guard lock(Mutex());
    return State().screen.height;
}

bool Device::FullScreen() {
    std::lock_guard lock(Mutex());
    return State().fullScreen;
}

void Device::SetResolution(int width, int height, bool fullScreen) {
    // Refused as a whole: the full-screen choice that came with the bad size is dropped too.
    if (width <= 0 || height <= 0) {
        Log::Warning("ignored a screen resolution of no pixels");
        return;
    }
    std::lock_guard lock(Mutex());
    State().screen = {width, height};
    State().fullScreen = fullScreen;
}

int Device::QualityLevel() {
    std::lock_guard lock(Mutex());
    return State().qualityLevel;
}

void Device::SetQualityLevel(int level, bool) {
    std::lock_guard lock(Mutex());
    State().qualityLevel = level;
}

int Device::TargetFrameRate() {
    std::lock_guard lock(Mutex());
    return State().targetFrameRate;
}

void Device::SetTargetFrameRate(int framesPerSecond) {
    std::lock_guard lock(Mutex());
    State().targetFrameRate = framesPerSecond;
}

int Device::EffectiveFrameRate() {
    // TargetFrameRate takes the lock itself, so none is held here. A rate of 30 stays 30; -1 or 0
    // gives 60.
    int rate = TargetFrameRate();
    return rate > 0 ? rate : kDefaultFrameRate;
}

int Device::SleepTimeout() {
    std::lock_guard lock(Mutex());
    return State().sleepTimeout;
}

void Device::SetSleepTimeout(int timeout) {
    std::lock_guard lock(Mutex());
    State().sleepTimeout = timeout;
}

bool Device::RunInBackground() {
    std::lock_guard lock(Mutex());
    return State().runInBackground;
}

void Device::SetRunInBackground(bool run) {
    std::lock_guard lock(Mutex());
    State().runInBackground = run;
}

void Device::OpenURL(const std::string& url) {
    Log::Info("Open link: " + Http::UrlForLog(url));
    bool open = false;
    {
        std::lock_guard lock(Mutex());
        open = State().openLinksInBrowser;
    }
    if (!open)
        return;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("only http and https links are opened in a browser");
        return;
    }
    LaunchBrowser(url);
}

void Device::SetOpenLinksInBrowser(bool open) {
    std::lock_guard lock(Mutex());
    State().openLinksInBrowser = open;
}

void Device::Quit() {
    Log::Info("Application quit requested");
    std::function<void()> handler;
    {
        std::lock_guard lock(Mutex());
        State().quitRequested = true;
        // Copied so it can run after the lock is released: a handler that calls QuitRequested
        // would otherwise deadlock. The flag is set first, so such a handler sees true.
        handler = State().quitHandler;
    }
    if (handler)
        handler();
}

bool Device::QuitRequested() {
    std::lock_guard lock(Mutex());
    return State().quitRequested;
}

void Device::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(Mutex());
    State().quitHandler = std::move(handler);
}

void Device::Vibrate() {
    Log::Info("Vibrate");
}

}  // namespace engine
