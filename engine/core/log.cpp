#include "engine/core/log.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

#include "engine/core/per_engine.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::ofstream file;
    // Each captured line with the serial of the engine that ran when it was written
    // (0: none), so that each engine's capture starts empty.
    struct Captured {
        std::uint64_t engine;
        LogLine line;
    };
    std::vector<Captured> captured;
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
    s.captured.push_back({CurrentEngineSerial(), {level, Shortened(text)}});
    const std::string& line = s.captured.back().line.text;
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
    const std::uint64_t engine = CurrentEngineSerial();
    std::lock_guard lock(State().mutex);
    std::vector<LogLine> lines;
    for (const auto& captured : State().captured) {
        if (captured.engine == engine)
            lines.push_back(captured.line);
    }
    return lines;
}

bool Log::Contains(std::string_view fragment) {
    return Count(fragment) > 0;
}

size_t Log::Count(std::string_view fragment) {
    const std::uint64_t engine = CurrentEngineSerial();
    std::lock_guard lock(State().mutex);
    size_t n = 0;
    for (const auto& captured : State().captured) {
        if (captured.engine == engine && captured.line.text.find(fragment) != std::string::npos)
            ++n;
    }
    return n;
}

void Log::ClearCapture() {
    const std::uint64_t engine = CurrentEngineSerial();
    std::lock_guard lock(State().mutex);
    std::erase_if(State().captured,
                  [engine](const auto& captured) { return captured.engine == engine; });
}

}  // namespace engine
