#pragma once
// The Myanmar texts the tests run over: the real words and sentences of corpus.txt and
// the "UNICODE" column of every text table in assets/ that exists.

#include <string>
#include <vector>

namespace Quenlith::Ventext::testing {

struct CorpusText {
    std::string source;  // "corpus.txt:12" or "assets/x.json:row 3".
    std::string text;    // UTF-8.
};

std::vector<CorpusText> CorpusTexts();
std::vector<CorpusText> TableTexts();
// Both of the above.
std::vector<CorpusText> AllTexts();

// The text with every U+200B and U+200D removed.
std::u16string WithoutBreakMarks(std::u16string_view text);

// The code points of a UTF-16 text as "U+1000 U+103C ...", for failure messages.
std::string CodePoints(std::u16string_view text);

}  // namespace Quenlith::Ventext::testing
