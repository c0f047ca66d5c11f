/*
 * Builds the result in a second buffer and swaps it in at the end, so the text being searched
 * stays unchanged until its last piece has been copied.
 */
#include "myanmar_text/text_replace.h"

namespace Quenlith::Ventext {

bool ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    std::u16string scratch;
    return ReplaceAllInPlace(text, from, to, scratch);
}

bool ReplaceAllInPlace(std::u16string& text, std::u16string_view from, std::u16string_view to,
                       std::u16string& out) {
    if (from.empty())
        return false;
    const std::u16string_view view(text);
    std::size_t hit = view.find(from);
    if (hit == std::u16string_view::npos)
        return false;
    out.clear();
    std::size_t done = 0;
    while (hit != std::u16string_view::npos) {
        out.append(view.substr(done, hit - done));
        out.append(to);
        // The search resumes behind the match, never inside inserted text: "aaa" with "aa"
        // replaced by "a" gives "aa".
        done = hit + from.size();
        hit = view.find(from, done);
    }
    out.append(view.substr(done));
    text.swap(out);
    return true;
}

}  // namespace Quenlith::Ventext
