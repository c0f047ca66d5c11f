#pragma once
// A test fixture piece: clears the log capture on construction so a test reads only
// the lines it caused.

#include "engine/core/log.h"

namespace tavik_test {

struct LogCapture {
    LogCapture() {
        engine::Log::ClearCapture();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }
    bool Contains(std::string_view fragment) const { return engine::Log::Contains(fragment); }
    size_t Count(std::string_view fragment) const { return engine::Log::Count(fragment); }
    // Lines that say nothing (empty or only white space), counted since the last clear.
    size_t BlankLines() const;
};

}  // namespace tavik_test
