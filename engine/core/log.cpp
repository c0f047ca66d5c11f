#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::ofstream file;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// The capture is bounded so a long real-time run cannot grow without limit.
constexpr size_t kMaxCaptured = 100000;

// The start of a text that is too long for one line (a reply body a server sent, say),
// cut at a character boundary and followed by how much was left out.
std::string Shortened(std::string_view text) {
    if (text.size() <= Log::kMaxLineBytes)
        return std::string(text);
    size_t keep = Log::kMaxLineBytes;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size() - keep) +
           " more bytes)";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.captured.size() >= kMaxCaptured)
        s.captured.erase(s.captured.begin(), s.captured.begin() + kMaxCaptured / 2);
    s.captured.push_back({level, Shortened(text)});
    const std::string& line = s.captured.back().text;
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::cerr << "[" << LevelName(level) << "] " << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << "[" << LevelName(level) << "] " << line << '\n';
        s.file.flush();
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open())
        s.file.close();
    if (path.empty())
        return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

std::vector<LogLine> Log::Captured() {
    std::lock_guard lock(State().mutex);
    return State().captured;
}

bool Log::Contains(std::string_view fragment) {
    return Count(fragment) > 0;
}

size_t Log::Count(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    size_t n = 0;
    for (const LogLine& line : State().captured) {
        if (line.text.find(fragment) != std::string::npos)
            ++n;
    }
    return n;
}

void Log::ClearCapture() {
    std::lock_guard lock(State().mutex);
    State().captured.clear();
}

}  // namespace engine
