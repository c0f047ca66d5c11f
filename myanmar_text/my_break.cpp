#include "myanmar_text/my_break.h"

#include <array>
#include <vector>

#include "myanmar_text/xp_neighbour_forms.h"

namespace Quenlith::Ventext {

namespace {

constexpr char16_t kZwsp = 0x200B;
constexpr char16_t kZwj = 0x200D;

struct Range {
    char16_t first;
    char16_t last;
};

// The breaker's classes of U+1000..U+10FF, as a table built once at compile time.
constexpr std::array<signed char, 256> BuildClasses() {
    std::array<signed char, 256> table{};
    for (auto& c : table)
        c = -1;
    const auto fill = [&](std::initializer_list<Range> ranges, signed char cls) {
        for (Range r : ranges) {
            for (int c = r.first; c <= r.last; ++c) {
                if (table[c - 0x1000] == -1)
                    table[c - 0x1000] = cls;  // First list wins.
            }
        }
    };
    fill({{0x1000, 0x1014},
          {0x1059, 0x1059},
          {0x1015, 0x1021},
          {0x1023, 0x1027},
          {0x1029, 0x102A},
          {0x104C, 0x104F},
          // The letter forms that the shaper writes for a letter's neighbours.
          {xp::kRaOverHa, xp::kRaOverU},
          {xp::kNyaOverStack, xp::kNnyaOverMedial}},
         0);
    fill({{0x103B, 0x103B},
          {0x103D, 0x103E},
          {0x1057, 0x1057},
          {0x1060, 0x1063},
          {0x1068, 0x106B},
          {0x1074, 0x1075},
          {0x1077, 0x107F},
          {0x108C, 0x108C},
          {0x106E, 0x1073},
          {0x1080, 0x1083},
          {0x108D, 0x108E},
          {0x1090, 0x1090},
          {0x1092, 0x1092},
          {0x102B, 0x1030},
          {0x1032, 0x1034},
          {0x1036, 0x1038},
          {0x108F, 0x108F},
          {0x104A, 0x104B},
          {0x1091, 0x1091},
          {0x1035, 0x1035},
          {0x1094, 0x1095},
          // The stacked letters and vowels that the shaper writes for their neighbours.
          {xp::kStackedTaUnderWide, xp::kStackedTthaUnderNna},
          {xp::kTallAaBeforeRa, xp::kAsatOverTallAaBeforeRa},
          {xp::kIOverYa, xp::kIAnusvaraOverYa},
          {xp::kLoweredDotBeforeRa, xp::kLoweredDotBeforeRa},
          {xp::kHaUnderRa, xp::kHaUnderRa},
          {xp::kUUnderRa, xp::kDotBesideWa},
          {xp::kDotBesideNa, xp::kAiOverNa},
          {xp::kDotBesideNaBeforeRa, xp::kDotBesideNaBeforeRa},
          // An asat after a dot below breaks as the dot does.
          {xp::kAsatOverNaBeforeRa, xp::kAsatAfterDotBeforeRa}},
         1);
    fill({{0x103C, 0x103C}, {0x1085, 0x1085}, {0x1084, 0x1084}, {0x1086, 0x108B}, {0x1031, 0x1031}},
         2);
    fill({{0x103A, 0x103A}, {xp::kAsatOverNa, xp::kAsatOverNa}}, 3);
    fill({{0x1039, 0x1039}}, 4);
    fill({{0x1064, 0x1067}, {xp::kKinziBeforeTallAa, xp::kKinziBeforeTallAa}}, 5);
    return table;
}

constexpr std::array<signed char, 256> kClasses = BuildClasses();

// The decoder's classes of U+1000..U+10FF (break marks, joiners and others aside).
constexpr std::array<signed char, 256> BuildClasses2() {
    std::array<signed char, 256> table{};
    for (auto& c : table)
        c = 9;
    const auto fill = [&](std::initializer_list<Range> ranges, signed char cls) {
        for (Range r : ranges) {
            for (int c = r.first; c <= r.last; ++c) {
                if (table[c - 0x1000] == 9)
                    table[c - 0x1000] = cls;
            }
        }
    };
    for (int c = 0x1000; c <= 0x10FF; ++c) {
        if (kClasses[c - 0x1000] == 0)
            table[c - 0x1000] = 0;
    }
    // The plain medials U+103B..U+103E are medials too: XP keeps them for the medials
    // that have no combined code.
    fill({{0x1080, 0x1085},
          {0x108D, 0x108E},
          {0x1090, 0x1091},
          {0x103B, 0x103E},
          {xp::kRaUnderVowel, xp::kWideRaUnderVowel},
          {xp::kHaUnderRa, xp::kHaUnderRa},
          {xp::kWaUnderRa, xp::kWaUnderRa}},
         1);
    fill({{0x1031, 0x1031},
          {0x102B, 0x1030},
          {0x1032, 0x1034},
          {0x1036, 0x1036},
          {0x1035, 0x1035},
          {0x108F, 0x108F},
          {xp::kTallAaBeforeRa, xp::kTallAaBeforeRa},
          {xp::kIOverYa, xp::kIAnusvaraOverYa},
          {xp::kUUnderRa, xp::kUuUnderRa},
          {xp::kIOverNa, xp::kAiOverNa}},
         2);
    fill({{0x103A, 0x103A},
          {0x1039, 0x1039},
          {0x1057, 0x1057},
          {xp::kAsatOverTallAaBeforeRa, xp::kAsatOverTallAaBeforeRa},
          {xp::kAsatOverNa, xp::kAsatOverNa},
          {xp::kAsatOverNaBeforeRa, xp::kAsatOverNaBeforeRa},
          {xp::kAsatAfterDotBeforeRa, xp::kAsatAfterDotBeforeRa}},
         3);
    fill({{0x1060, 0x1063},
          {0x1068, 0x106B},
          {0x1074, 0x1075},
          {0x1077, 0x107F},
          {0x108C, 0x108C},
          {0x106E, 0x1073},
          {xp::kStackedTaUnderWide, xp::kStackedTthaUnderNna}},
         4);
    fill({{0x1064, 0x1067}, {xp::kKinziBeforeTallAa, xp::kKinziBeforeTallAa}}, 5);
    fill({{0x1037, 0x1037},
          {0x1094, 0x1095},
          {0x1038, 0x1038},
          {xp::kLoweredDotBeforeRa, xp::kLoweredDotBeforeRa},
          {xp::kDotBesideWa, xp::kDotBesideWa},
          {xp::kDotBesideNa, xp::kDotBesideNa},
          {xp::kDotBesideNaBeforeRa, xp::kDotBesideNaBeforeRa},
          {xp::kDotBesideWaBeforeRa, xp::kDotBesideWaBeforeRa}},
         6);
    fill({{0x1092, 0x1092}}, 8);
    return table;
}

constexpr std::array<signed char, 256> kClasses2 = BuildClasses2();

// The 26 stacked codes in the decoder's order and the two forms the shaper writes for
// their neighbours, and the consonant each stands for.
constexpr std::u16string_view kStackedCodes =
    u"\u1060\u1061\u1062\u1063\u1068\u1069\u106A\u106B\u1074\u1075\u1077\u1078\u1079"
    u"\u107A\u107B\u107C\u107D\u107E\u107F\u108C\u106E\u106F\u1070\u1071\u1072\u1073"
    u"\u1052\u1053";
constexpr std::u16string_view kStackedBases =
    u"\u1000\u1001\u1002\u1003\u1005\u1006\u1007\u1008\u100F\u1010\u1011\u1012\u1013"
    u"\u1014\u1015\u1016\u1017\u1018\u1019\u101C\u100B\u100B\u100C\u100D\u100D\u100E"
    u"\u1010\u100C";
static_assert(kStackedCodes.size() == 28 && kStackedBases.size() == 28);
static_assert(kStackedCodes[26] == xp::kStackedTaUnderWide &&
              kStackedCodes[27] == xp::kStackedTthaUnderNna);

// The output of the breaker with signed look-backs: At(k) is the k-th character from
// the end, or nothing (-1) when the output is shorter than k. Each input character adds
// at most two, so the buffer is sized once (with one spare place, see Simple). The breaker
// moves and overwrites only the marks it wrote itself: a zero width space or joiner that
// came with the input is an ordinary character, so every input character keeps its place.
class BreakOutput {
  public:
    explicit BreakOutput(std::size_t input_size)
        : b_(input_size * 2 + 2, u'\0'), own_(input_size * 2 + 2, 0) {}

    std::ptrdiff_t size() const { return length_; }
    int At(std::ptrdiff_t k) const { return k <= length_ ? b_[length_ - k] : -1; }
    int ClassAt(std::ptrdiff_t k) const {
        const int c = At(k);
        return c < 0 ? -1 : MyBreak::classReturner(static_cast<char16_t>(c));
    }
    // True when the k-th character from the end is a mark the breaker wrote.
    bool BreakAt(std::ptrdiff_t k) const { return k <= length_ && own_[length_ - k] != 0; }
    bool OwnSpaceAt(std::ptrdiff_t k) const { return BreakAt(k) && b_[length_ - k] == kZwsp; }
    void Set(std::ptrdiff_t k, char16_t c, bool own = false) {
        b_[length_ - k] = c;
        own_[length_ - k] = own ? 1 : 0;
    }
    void Push(char16_t c, bool own = false) {
        own_[length_] = own ? 1 : 0;
        b_[length_++] = c;
    }

    // Classes 0, 1, 2 and -1 without branches: a letter is followed by a break; a
    // dependent sign takes the place of a trailing break and is followed by one; anything
    // else is just written. (A break written past the end is overwritten later.)
    void Simple(char16_t c, int cls) {
        const bool sign = cls == 1;
        const std::ptrdiff_t back =
            (sign && length_ > 0 && own_[length_ - 1] != 0 && b_[length_ - 1] == kZwsp) ? 1 : 0;
        const std::ptrdiff_t at = length_ - back;
        b_[at] = c;
        own_[at] = 0;
        b_[at + 1] = kZwsp;
        own_[at + 1] = 1;
        length_ = at + 1 + ((sign || cls == 0) ? 1 : 0);
    }

    // c ends the current syllable: it takes the place of a trailing break, and a break
    // follows it.
    void Place(char16_t c) {
        if (OwnSpaceAt(1)) {
            Set(1, c);
        } else {
            Push(c);
        }
        Push(kZwsp, true);
    }
    // The character before the trailing break steps back over the break in front of it,
    // so it and c join the syllable before. Only done when both places hold the breaker's
    // own breaks, so nothing is overwritten; otherwise c just ends the syllable.
    void JoinBack(char16_t c) {
        if (BreakAt(3) && OwnSpaceAt(1) && !BreakAt(2)) {
            Set(3, static_cast<char16_t>(At(2)));
            Set(2, c);
            Set(1, kZwsp, true);
        } else {
            Place(c);
        }
    }
    // Turns a break of the breaker's own at k into a joiner.
    void Join(std::ptrdiff_t k) {
        if (BreakAt(k))
            Set(k, kZwj, true);
    }

    std::u16string Take() {
        b_.resize(static_cast<std::size_t>(length_));
        return std::move(b_);
    }

  private:
    std::u16string b_;
    std::vector<unsigned char> own_;
    std::ptrdiff_t length_ = 0;
};

// One syllable being decoded from XP.
struct Syllable {
    struct Letter {
        char16_t letter = 0;  // 0 when a stacked code has no letter before it.
        char16_t mark = 0;    // U+103A or U+1039 when the letter closes the syllable.
        char16_t stacked = 0;
        std::u16string after;  // vowels after the closing mark (the u of ကျွန်ုပ်)
    };
    std::vector<Letter> letters;
    bool kinzi = false;
    std::u16string medials, vowels, tones;
    int previous = -1;  // Class of the previous character of the syllable.

    bool empty() const {
        return letters.empty() && !kinzi && medials.empty() && vowels.empty() && tones.empty();
    }

    void WriteTo(std::u16string& out) {
        if (empty())
            return;
        const std::size_t start = out.size();
        std::size_t written = 0;
        std::size_t bases = 0;
        for (const Letter& l : letters)
            bases += l.mark == 0 ? 1 : 0;
        const auto write_kinzi = [&] { out.append(u"\u1004\u103A\u1039"); };
        if (kinzi && bases < 2)
            write_kinzi();
        for (const Letter& l : letters) {
            if (l.mark != 0)
                continue;
            if (kinzi && bases >= 2 && written == 1)
                write_kinzi();
            if (l.letter != 0)
                out.push_back(l.letter);
            if (l.stacked != 0) {
                out.push_back(0x1039);
                out.push_back(l.stacked);
            }
            ++written;
        }
        out.append(MyBreak::RegulateMesials(medials));
        out.append(MyBreak::RegulateVowels(vowels));
        for (const Letter& l : letters) {
            if (l.mark == 0)
                continue;
            out.push_back(l.letter);
            out.push_back(l.mark);
            if (l.stacked != 0) {
                out.push_back(0x1039);
                out.push_back(l.stacked);
            }
            out.append(MyBreak::RegulateVowels(l.after));
        }
        out.append(MyBreak::Regulate(u"\u1037\u1038", tones));
        // Unicode stores the dot below in front of an asat.
        for (std::size_t i = start; i + 1 < out.size(); ++i) {
            if (out[i] == 0x103A && out[i + 1] == 0x1037)
                std::swap(out[i], out[i + 1]);
        }
        out.push_back(kZwsp);
        *this = Syllable{};
    }

    void Add(char16_t c, int cls) {
        switch (cls) {
            case 0:
                letters.push_back({MyBreak::NormalizeCon(c), 0, 0});
                break;
            case 1:
                medials.append(MyBreak::NormalizeMesials(c));
                break;
            case 2:
                // A vowel right after a letter that an asat closes is written under or
                // over that letter (ကျွန်ုပ်); the e stands in front of the letter after.
                if (previous == 3 && !letters.empty() && letters.back().mark == 0x103A &&
                    c != 0x1031)
                    letters.back().after.append(MyBreak::NormalizeVowels(c));
                else
                    vowels.append(MyBreak::NormalizeVowels(c));
                break;
            case 3:
                if (c != 0x1057 && c != xp::kAsatOverTallAaBeforeRa && previous == 0 &&
                    letters.back().mark == 0) {
                    letters.back().mark = c == 0x1039 ? c : char16_t{0x103A};
                } else {
                    vowels.push_back(c == 0x1039 ? c : char16_t{0x103A});
                }
                break;
            case 4:
                if (letters.empty())
                    letters.push_back({});
                letters.back().stacked = MyBreak::NormalizeStackers(c);
                break;
            case 5:
                kinzi = true;
                if (c == 0x1065)
                    vowels.push_back(0x102D);
                if (c == 0x1066)
                    vowels.push_back(0x102E);
                if (c == 0x1067)
                    vowels.push_back(0x1036);
                break;
            case 6:
                tones.push_back(MyBreak::NormalizeTones(c));
                break;
            case 8:
                medials.push_back(0x103E);
                vowels.push_back(0x102F);
                break;
            default:
                break;
        }
        previous = cls;
    }
};

}  // namespace

int MyBreak::classReturner(char16_t ch) {
    if (ch == u')')
        return 1;
    if (ch < 0x1000 || ch > 0x10FF)
        return -1;
    return kClasses[ch - 0x1000];
}

std::u16string MyBreak::parser(std::u16string_view s) {
    BreakOutput b(s.size());
    for (char16_t c : s) {
        const int cls = classReturner(c);
        switch (cls) {
            case 3:
                if (b.ClassAt(4) == 5) {
                    b.Join(3);
                    b.Place(c);
                } else if (b.ClassAt(2) == 0) {
                    b.JoinBack(c);
                } else {
                    b.Place(c);
                }
                break;
            case 4:
            case 5:
                if (b.ClassAt(3) != 1) {
                    b.JoinBack(c);
                } else if (b.ClassAt(4) == 2) {
                    b.Join(5);
                    b.Place(c);
                } else {
                    b.Join(4);
                    b.Place(c);
                }
                break;
            default:
                b.Simple(c, cls);
                break;
        }
    }
    return b.Take();
}

std::u16string MyBreak::decode(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out)
        c = static_cast<char16_t>(c - 0x1041);
    return out;
}

int MyBreak::classReturner2(char16_t ch) {
    if (ch == kZwsp)
        return 10;
    if (ch == kZwj || ch == 0x200C)
        return 7;
    if (ch < 0x1000 || ch > 0x10FF)
        return 9;
    return kClasses2[ch - 0x1000];
}

char16_t MyBreak::NormalizeCon(char16_t c) {
    switch (c) {
        case 0x1059:
            return 0x1014;
        case xp::kRaOverHa:
        case xp::kRaOverU:
            return 0x101B;
        case xp::kNyaOverStack:
            return 0x1009;
        case xp::kNnyaOverMedial:
            return 0x100A;
        default:
            return c;
    }
}

std::u16string MyBreak::NormalizeMesials(char16_t c) {
    switch (c) {
        case 0x1080:
            return u"\u103B";
        case 0x1081:
            return u"\u103B\u103D";
        case 0x1082:
            return u"\u103B\u103E";
        case 0x1083:
            return u"\u103B\u103D\u103E";
        case 0x1084:
        case 0x1085:
        case xp::kRaUnderVowel:
        case xp::kWideRaUnderVowel:
            return u"\u103C";
        case 0x108D:
            return u"\u103D";
        case 0x108E:
            return u"\u103D\u103E";
        case 0x1090:
        case 0x1091:
        case xp::kHaUnderRa:
            return u"\u103E";
        case xp::kWaUnderRa:
            return u"\u103D";
        default:
            return std::u16string(1, c);
    }
}

std::u16string MyBreak::NormalizeVowels(char16_t c) {
    switch (c) {
        case 0x1033:
        case 0x1092:
        case xp::kUUnderRa:
            return u"\u102F";
        case 0x1034:
        case xp::kUuUnderRa:
            return u"\u1030";
        case 0x1035:
            return u"\u102D\u1036";
        case 0x1057:
        case xp::kAsatOverTallAaBeforeRa:
            return u"\u103A";
        case xp::kTallAaBeforeRa:
            return u"\u102B";
        case xp::kIOverYa:
        case xp::kIOverNa:
            return u"\u102D";
        case xp::kIiOverYa:
        case xp::kIiOverNa:
            return u"\u102E";
        case xp::kAiOverYa:
        case xp::kAiOverNa:
            return u"\u1032";
        case xp::kAnusvaraOverYa:
            return u"\u1036";
        case xp::kIAnusvaraOverYa:
            return u"\u102D\u1036";
        case 0x1094:
        case 0x1095:
            return u"\u1037";
        case 0x108F:
            return u"\u103F";
        default:
            return std::u16string(1, c);
    }
}

char16_t MyBreak::NormalizeStackers(char16_t c) {
    const std::size_t i = kStackedCodes.find(c);
    return i == std::u16string_view::npos ? c : kStackedBases[i];
}

std::u16string MyBreak::Regulate(std::u16string_view order, std::u16string_view p) {
    std::u16string out;
    for (char16_t c : order) {
        if (p.find(c) != std::u16string_view::npos)
            out.push_back(c);
    }
    return out;
}

std::u16string MyBreak::RegulateMesials(std::u16string_view p) {
    return Regulate(u"\u103B\u103C\u103D\u103E", p);
}

std::u16string MyBreak::RegulateVowels(std::u16string_view p) {
    return Regulate(u"\u1031\u102D\u102E\u1032\u102F\u1030\u1036\u102C\u102B\u103A\u103F", p);
}

std::u16string MyBreak::XPartial2Unicode(std::u16string_view s) {
    std::u16string out;
    out.reserve(s.size() * 2);
    Syllable syllable;
    for (char16_t c : s) {
        const int cls = classReturner2(c);
        if (cls == 10) {
            syllable.WriteTo(out);
        } else if (cls == 9) {
            syllable.WriteTo(out);
            out.push_back(c);
        } else {
            syllable.Add(c, cls);
        }
    }
    syllable.WriteTo(out);
    RestoreNya(out);
    return out;
}

// The presentation encoding draws the letter nya (U+1009) and the vowel u (U+1025)
// with one glyph. The vowel never takes an asat, a virama or the vowel aa, so the
// letter is meant where one follows ("စဉ်", "ဉာဏ်").
void MyBreak::RestoreNya(std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 0x1025)
            continue;
        size_t j = i + 1;  // the next character, past break marks
        while (j < text.size() && (text[j] == kZwsp || text[j] == kZwj))
            ++j;
        if (j < text.size() && (text[j] == 0x103A || text[j] == 0x1039 || text[j] == 0x102C))
            text[i] = 0x1009;
    }
}

}  // namespace Quenlith::Ventext
