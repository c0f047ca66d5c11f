// The syllable breaker on any code units, and the decoder from XP back to Unicode: the
// breaker never loses, adds or moves a character (removing every U+200B and U+200D from
// its result gives the input with its own U+200B and U+200D removed), and neither
// crashes or reads out of bounds.

#include <algorithm>

#include "fuzz/support.h"
#include "myanmar_text/my_break.h"
#include "myanmar_text/ventext.h"

using Quenlith::Ventext::MyBreak;

namespace {

std::u16string WithoutMarks(std::u16string text) {
    std::erase_if(text, [](char16_t c) { return c == u'\u200B' || c == u'\u200D'; });
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    const std::u16string text = tavik_fuzz::TextOf(tavik_fuzz::Bytes(data, size));
    const std::u16string broken = MyBreak::parser(text);
    tavik_fuzz::Check(WithoutMarks(broken) == WithoutMarks(text),
                      "the breaker keeps every character");
    tavik_fuzz::Check(broken.size() <= text.size() * 2, "at most one mark per character");
    // The shaper's own output through the breaker, and both back through the decoder.
    const std::u16string xp = Quenlith::Ventext::Ventext::Uni2XP(text);
    const std::u16string brokenXp = MyBreak::parser(xp);
    tavik_fuzz::Check(WithoutMarks(brokenXp) == WithoutMarks(xp), "the breaker keeps XP text");
    MyBreak::XPartial2Unicode(broken);
    MyBreak::XPartial2Unicode(brokenXp);
    MyBreak::decode(text);
    return 0;
}
