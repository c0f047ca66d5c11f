/*
 * Counts captured log lines that are empty once trimmed, so white space alone counts as blank.
 */
#include "tests/support/log_capture.h"

#include "engine/util/ascii.h"

namespace tavik_test {

size_t LogCapture::BlankLines() const {
    size_t blank = 0;
    for (const engine::LogLine& line : engine::Log::Captured())
        blank += engine::Trim(line.text).empty() ? 1 : 0;
    return blank;
}

}  // namespace tavik_test
