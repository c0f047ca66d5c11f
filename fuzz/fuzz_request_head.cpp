// The platform server's reader of request heads on any bytes, fed whole and in pieces of
// sizes the input picks: no crash, the same verdict both ways (a head is taken whole, refused
// or still waiting for bytes however it arrives), and a head taken whole stays within the
// bounds with a name for each field sent empty.

#include <algorithm>

#include "fuzz/support.h"
#include "tools/platform_server/request_head.h"

using tavik::platform_server::HeadLimits;
using tavik::platform_server::HeadReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = tavik_fuzz::Bytes(data, size);
    const HeadLimits limits{1024, 16};
    HeadReader whole(limits), pieces(limits);
    const HeadReader::Verdict verdict = whole.Read(bytes);
    HeadReader::Verdict piecewise = HeadReader::Verdict::Partial;
    for (std::size_t end = 0; end < size && piecewise == HeadReader::Verdict::Partial;) {
        end = std::min(size, end + 1 + data[end] % 64);
        piecewise = pieces.Read(bytes.substr(0, end));
    }
    tavik_fuzz::Check(piecewise == verdict, "the verdict does not depend on the pieces");
    if (verdict == HeadReader::Verdict::Whole) {
        tavik_fuzz::Check(whole.length() <= std::min(size, limits.maxBytes),
                          "a whole head is within the input and the bound");
        tavik_fuzz::Check(whole.length() == pieces.length(), "the head ends in one place");
        for (const std::string& name : whole.emptyFields())
            tavik_fuzz::Check(!name.empty(), "a field sent empty has a name");
    }
    if (verdict == HeadReader::Verdict::Refused)
        tavik_fuzz::Check(whole.status() >= 400 && whole.status() < 500 && !whole.reason().empty(),
                          "a refusal is a client error with a reason");
    return 0;
}
