// The shaper runs its passes fused into one loop for speed; this checks it against the
// passes written out one by one, each over the whole text, as the shaping is defined.

#include <gtest/gtest.h>

#include <random>

#include "myanmar_text/text_replace.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"
#include "myanmar_text/xp_neighbour_forms.h"
#include "myanmar_text/xp_stage_a.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace Quenlith::Ventext {
namespace {

// The range takes in U+1021 but not U+1025, so U+1025 does not start a new syllable in the passes
// below.
bool Consonant(char16_t c) {
    return c >= 0x1000 && c <= 0x1021;
}
bool In(std::u16string_view set, char16_t c) {
    return set.find(c) != std::u16string_view::npos;
}

// Swaps the short u signs for their tall forms once a unit of the set has appeared since the last
// consonant: U+1000 U+103B U+102F ends in U+1033.
std::u16string TallU(const std::u16string& in) {
    std::u16string out;
    bool flag = false;
    for (char16_t c : in) {
        // The reset comes before the set test because U+100A is in both: it must end the old
        // syllable and still raise the flag for its own.
        if (Consonant(c))
            flag = false;
        if (In(u"\u1025\u100A\u103B\u103C\u103D\u103E\u1039", c))
            flag = true;
        out.push_back(flag && c == 0x102F ? 0x1033 : flag && c == 0x1030 ? 0x1034 : c);
    }
    return out;
}

// Lowers a dot below that follows U+1014 or another unit of the set in the same syllable. The tall
// forms U+1033 and U+1034 are not in the set, so a dot after them stays U+1037; that is why TallU
// has to run first.
std::u16string LowDot(const std::u16string& in) {
    std::u16string out;
    bool flag = false;
    for (char16_t c : in) {
        if (Consonant(c))
            flag = c == 0x1014;
        if (In(u"\u1080\u108D\u1090\u102F\u1030\u1014\u1085", c)) {
            flag = true;
            out.push_back(c);
        } else {
            out.push_back(flag && c == 0x1037 ? 0x1094 : c);
        }
    }
    return out;
}

std::u16string InFront(const std::u16string& in, std::u16string_view moved) {
    std::u16string out;
    // Where the current syllable starts. Every step adds one unit to out, so an index into in is
    // also the place where that unit lands in out.
    std::size_t p = 0;
    bool virama = false;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t c = in[i];
        if (Consonant(c)) {
            // A consonant after U+1039 is stacked and does not start a syllable: U+1019 U+1039
            // U+1018 U+1031 becomes U+1031 U+1019 U+1039 U+1018.
            if (!virama)
                p = i;
            virama = false;
        } else if (c == 0x1039) {
            virama = true;
        }
        if (In(moved, c)) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(p), c);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Has to see the ra while it still stands behind its letter, so it runs before InFront moves it.
std::u16string WideRa(const std::u16string& in) {
    std::u16string out;
    bool flag = false;
    for (char16_t c : in) {
        if (In(u"\u1000\u1003\u1006\u100F\u1010\u1011\u1018\u101C\u101E\u101F", c)) {
            flag = true;
        } else if (Consonant(c)) {
            flag = false;
        }
        out.push_back(flag && c == 0x103C ? 0x1084 : c);
    }
    return out;
}

std::u16string Kinzi(const std::u16string& in) {
    std::u16string out;
    bool pending = false;
    for (char16_t c : in) {
        if (c == 0x1064) {
            pending = true;
            continue;
        }
        out.push_back(c);
        // The held mark waits past anything that is not a consonant. Several held marks come out
        // as one, and one with no consonant after it is dropped.
        if (pending && Consonant(c)) {
            out.push_back(0x1064);
            pending = false;
        }
    }
    return out;
}

std::u16string ShortNa(std::u16string text) {
    // Index of the U+1014 that may still change, or -1. Any other consonant clears it, so U+1014
    // U+102D U+102F changes its first unit but U+1014 U+1000 U+102F does not.
    std::ptrdiff_t n = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (Consonant(c))
            n = c == 0x1014 ? static_cast<std::ptrdiff_t>(i) : -1;
        if (In(u"\u102F\u1030\u103B\u1081\u1083\u1082\u103D\u108E\u103E", c)) {
            if (n != -1)
                text[static_cast<std::size_t>(n)] = 0x1059;
            n = -1;
        }
    }
    return text;
}

// StageA and NeighbourForms are called from the library, not written out again, so this reference
// is independent only for the passes between them.
std::u16string PassByPass(std::u16string_view input) {
    std::u16string t = StageA(input);
    t = InFront(LowDot(TallU(t)), u"\u1031");
    // Moving the ra in a second call keeps U+1031 leftmost: U+1000 U+103C U+1031 becomes U+1031
    // U+1000 U+103C, then U+1031 U+1084 U+1000.
    t = Kinzi(InFront(WideRa(t), u"\u103C\u1084"));
    const Replacement stage_c[] = {{u"\u1064\u102D", u"\u1065"},
                                   {u"\u1064\u102E", u"\u1066"},
                                   {u"\u1064\u1036", u"\u1067"},
                                   {u"\u102D\u1036", u"\u1035"}};
    ApplyReplacements(t, stage_c);
    return NeighbourForms(ShortNa(t));
}

TEST(Uni2XPFused, GivesTheResultOfThePassesRunOneByOne) {
    for (const auto& t : testing::AllTexts()) {
        const std::u16string text = Utf8ToUtf16(t.text);
        ASSERT_EQ(testing::CodePoints(Ventext::Uni2XP(text)), testing::CodePoints(PassByPass(text)))
            << t.source;
    }
    // Dense mixes of the units the passes look at.
    const std::u16string units =
        u"\u1000\u1001\u1014\u1019\u1031\u103C\u1084\u1039\u1004\u103A\u102D\u102E\u102F"
        u"\u1030\u1036\u1037\u103B\u103D\u103E\u1064\u100F\u1009\u102B\u1025\u100A\u1080"
        u"\u108D\u1090\u1085 a";
    // Random order also yields sequences that no real word has, such as marks with no letter,
    // where a fused loop could carry its state differently.
    std::mt19937 rng(3);
    for (int i = 0; i < 30000; ++i) {
        std::u16string text;
        for (int n = static_cast<int>(rng() % 16); n > 0; --n) {
            text.push_back(units[rng() % units.size()]);
        }
        ASSERT_EQ(testing::CodePoints(Ventext::Uni2XP(text)), testing::CodePoints(PassByPass(text)))
            << testing::CodePoints(text);
    }
}

}  // namespace
}  // namespace Quenlith::Ventext
