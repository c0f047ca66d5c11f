#pragma once
// The application's log: levelled lines to standard error and, when set, to a log
// file, plus a capture that tests read. A line longer than kMaxLineBytes keeps its start
// and says how much was left out, so text from outside cannot fill memory or the disk.
// Safe to call from any thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static constexpr size_t kMaxLineBytes = 8192;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines below this level are dropped from the console (the file and the capture
    // keep everything). The default is Info.
    static void SetConsoleLevel(LogLevel level);
    // Echo to standard error at all (front ends that draw on the terminal turn it off).
    static void SetConsoleEnabled(bool enabled);
    // Appends every line to this file; an empty path stops writing to a file.
    static bool SetFile(const std::string& path);

    // Capture for tests: every line written while the running engine ran (or, outside
    // any engine, while none ran) since the last ClearCapture. Each engine's capture
    // starts empty; ClearCapture clears the running engine's.
    static std::vector<LogLine> Captured();
    static bool Contains(std::string_view fragment);
    static size_t Count(std::string_view fragment);
    static void ClearCapture();
};

}  // namespace engine
