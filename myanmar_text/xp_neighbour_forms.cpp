#include "myanmar_text/xp_neighbour_forms.h"

#include "myanmar_text/my_break.h"

namespace Quenlith::Ventext {

namespace {

constexpr char16_t kNa = 0x1014;
constexpr char16_t kShortNa = 0x1059;
constexpr char16_t kNya = 0x1009;
constexpr char16_t kNnya = 0x100A;
constexpr char16_t kNna = 0x100F;
constexpr char16_t kRa = 0x101B;
constexpr char16_t kKinzi = 0x1064;
constexpr char16_t kAa = 0x102C;
constexpr char16_t kTallAa = 0x102B;
constexpr char16_t kAsat = 0x103A;
constexpr char16_t kAsatOverTallAa = 0x1057;
constexpr char16_t kHa = 0x103E;
constexpr char16_t kWa = 0x103D;
constexpr char16_t kWaHa = 0x108E;
constexpr char16_t kU = 0x102F;
constexpr char16_t kUu = 0x1030;
constexpr char16_t kTallU = 0x1033;
constexpr char16_t kTallUu = 0x1034;
constexpr char16_t kDotBelow = 0x1037;
constexpr char16_t kLoweredDotBelow = 0x1094;
constexpr char16_t kZwsp = 0x200B;
constexpr std::size_t kNone = std::u16string::npos;

// Letters and stacked letters as the breaker and the decoder class them.
bool IsLetter(char16_t c) {
    return MyBreak::classReturner(c) == 0;
}
bool IsStacked(char16_t c) {
    return MyBreak::classReturner2(c) == 4;
}
bool IsMedialYa(char16_t c) {
    return c == 0x103B || (c >= 0x1080 && c <= 0x1083);
}
bool IsMedialRa(char16_t c) {
    return c == 0x103C || c == 0x1084 || c == 0x1085;
}
bool IsRa(char16_t c) {
    return c == kRa || c == xp::kRaOverHa;
}
// The vowels over the letter that cut into the top of a medial ra (the anusvara does not).
bool IsUpperVowel(char16_t c) {
    return c == 0x102D || c == 0x102E || c == 0x1032 || c == 0x1035;
}
// A character that ends whatever syllable came before it.
bool OutsideSyllables(char16_t c) {
    return (c < 0x1000 || c > 0x109F) && c != kZwsp && c != 0x200D;
}

// An upper vowel in its form over a medial ya (any other character itself).
char16_t OverYa(char16_t c) {
    switch (c) {
        case 0x102D:
            return xp::kIOverYa;
        case 0x102E:
            return xp::kIiOverYa;
        case 0x1032:
            return xp::kAiOverYa;
        case 0x1036:
            return xp::kAnusvaraOverYa;
        case 0x1035:
            return xp::kIAnusvaraOverYa;
        default:
            return c;
    }
}

// An upper vowel in its form over na or the short na (any other character itself).
char16_t OverNa(char16_t c) {
    switch (c) {
        case 0x102D:
            return xp::kIOverNa;
        case 0x102E:
            return xp::kIiOverNa;
        case 0x1032:
            return xp::kAiOverNa;
        default:
            return c;
    }
}

// Where a dot below goes, after the syllable's marks so far.
enum class DotPlace {
    kAsWritten,  // as the passes wrote it (under the letter, or lowered under a u)
    kUnderAa,    // under an aa, as written
    kBeside,     // beside a spacing mark: a medial ya, a tall u, a ha under ra or short na
    kBesideWa,   // beside a medial wa
};

// What the syllable being written holds so far.
struct Syllable {
    std::size_t letter = kNone;  // where its (last) letter is in the output
    std::size_t ra = kNone;      // where its medial ra is
    bool stacked = false;        // a stacked letter: u and uu stand beside it
    bool over_ya = false;        // a medial ya: upper vowels move right
    DotPlace dot = DotPlace::kAsWritten;
};

// Writes the XP text with each code in its neighbours' form. A code's form depends on
// what came before it in its syllable; where a letter's or mark's form depends on what
// follows, it is changed in the output once that arrives.
class FormWriter {
  public:
    explicit FormWriter(std::size_t size) { out_.reserve(size); }

    void Write(char16_t c) {
        if (IsLetter(c) || OutsideSyllables(c)) {
            s_ = Syllable{};
            if (IsLetter(c)) {
                s_.letter = out_.size();
                s_.ra = ra_;
            }
            ra_ = kNone;
            out_.push_back(c);
            return;
        }
        if (IsUpperVowel(c) && s_.ra != kNone) {
            char16_t& ra = out_[s_.ra];
            ra = ra == 0x1084 ? xp::kWideRaUnderVowel : ra == 0x103C ? xp::kRaUnderVowel : ra;
        }
        c = Below(c);
        if (c == 0)
            return;
        c = Beside(c);
        MakeRoomFor(c);
        if (IsMedialRa(c))  // written in front of the letter it belongs to
            ra_ = out_.size();
        out_.push_back(c);
    }

    std::u16string Take() { return std::move(out_); }

  private:
    char16_t Last() const { return out_.empty() ? char16_t{0} : out_.back(); }
    // The syllable's letter, when the output has one.
    char16_t* Letter() { return s_.letter == kNone ? nullptr : &out_[s_.letter]; }
    bool LetterIs(char16_t c) const { return s_.letter != kNone && out_[s_.letter] == c; }
    bool RightBehindLetter() const { return s_.letter != kNone && s_.letter + 1 == out_.size(); }

    // Stacked letters, medials and u under a letter; 0 when c has joined the code before.
    char16_t Below(char16_t c) {
        char16_t* const letter = Letter();
        if (IsStacked(c)) {
            if (RightBehindLetter()) {
                if (*letter == kNa)
                    *letter = kShortNa;
                if (*letter == kNya)
                    *letter = xp::kNyaOverStack;
                if (c == 0x1075 && xp::kWideLetters.find(*letter) != std::u16string_view::npos)
                    c = xp::kStackedTaUnderWide;
            }
            // Stage A writes nna, a break and the stacked code for ဏ္ဋ and ဏ္ဌ.
            const std::size_t n = out_.size();
            if (n >= 2 && out_[n - 2] == kNna && out_[n - 1] == kZwsp) {
                if (c == 0x1070)
                    c = xp::kStackedTthaUnderNna;
                if (c == 0x106E)
                    c = xp::kStackedTtaUnderNna;
            }
            s_.stacked = true;
        }
        if ((c == kU || c == kUu) && s_.stacked)
            c = c == kU ? kTallU : kTallUu;
        if (RightBehindLetter() && *letter == kNnya) {
            if (c == kWa || c == kWaHa)
                *letter = xp::kNnyaOverMedial;
            if (c == kHa)
                c = xp::kHaUnder;
        }
        // Ha and u join, but under the short na the u stands beside the ha.
        if (c == kTallU && (Last() == kHa || Last() == xp::kHaUnderRa) && !LetterIs(kShortNa)) {
            out_.back() = xp::kHaWithU;
            if (letter != nullptr && IsRa(*letter))
                *letter = xp::kRaOverU;
            return 0;
        }
        if (letter != nullptr && IsRa(*letter)) {
            switch (c) {
                case kHa:
                    *letter = xp::kRaOverHa;
                    s_.dot = DotPlace::kBeside;
                    return xp::kHaUnderRa;
                case kWaHa:
                    s_.dot = DotPlace::kBeside;
                    return c;
                case kWa:
                    return xp::kWaUnderRa;
                case kU:
                    *letter = xp::kRaOverU;
                    return xp::kUUnderRa;
                case kUu:
                    *letter = xp::kRaOverU;
                    return xp::kUuUnderRa;
                default:
                    break;
            }
        }
        return c;
    }

    // The dot below beside the marks below, and the marks over a ya or a na.
    char16_t Beside(char16_t c) {
        if (c == kTallU || c == kTallUu)
            s_.dot = DotPlace::kBeside;
        if (c == kWa)
            s_.dot = DotPlace::kBesideWa;
        if (c == kAa || c == kTallAa)
            s_.dot = DotPlace::kUnderAa;
        if (c == kHa && LetterIs(kShortNa))
            s_.dot = DotPlace::kBeside;
        if (IsMedialYa(c)) {
            s_.over_ya = true;
            s_.dot = DotPlace::kBeside;
        }
        if (c == kDotBelow || c == kLoweredDotBelow) {
            if (s_.dot == DotPlace::kBeside)
                return xp::kDotBelowBeside;
            if (s_.dot == DotPlace::kBesideWa)
                return xp::kDotBesideWa;
            if (s_.dot == DotPlace::kAsWritten && LetterIs(kNa))
                return xp::kDotBesideNa;
        }
        if (s_.over_ya)
            return OverYa(c);
        if (LetterIs(kNa) || LetterIs(kShortNa))
            return c == kAsat && LetterIs(kNa) ? xp::kAsatOverNa : OverNa(c);
        return c;
    }

    // A code that needs room after the one before it: the one before takes its wider form.
    void MakeRoomFor(char16_t c) {
        const std::size_t n = out_.size();
        if (n == 0)
            return;
        char16_t& last = out_[n - 1];
        if (c == kTallAa && last == kKinzi)
            last = xp::kKinziBeforeTallAa;
        if (!IsMedialRa(c))
            return;
        if (last == kTallAa)
            last = xp::kTallAaBeforeRa;
        if (last == kAsatOverTallAa)
            last = xp::kAsatOverTallAaBeforeRa;
        // A dot below that stands low or beside its letter, or the asat after it: the
        // last of them takes the room (an asat drawn after a wider dot would move right).
        if (last == kLoweredDotBelow)
            last = xp::kLoweredDotBeforeRa;
        if (last == xp::kDotBesideNa)
            last = xp::kDotBesideNaBeforeRa;
        if (last == xp::kDotBesideWa)
            last = xp::kDotBesideWaBeforeRa;
        if (n >= 2 && last == kAsat && out_[n - 2] == kLoweredDotBelow)
            last = xp::kAsatAfterDotBeforeRa;
        if (n >= 2 && last == xp::kAsatOverNa && out_[n - 2] == xp::kDotBesideNa)
            last = xp::kAsatOverNaBeforeRa;
    }

    std::u16string out_;
    Syllable s_;
    std::size_t ra_ = kNone;  // a medial ra waiting for its letter
};

}  // namespace

std::u16string NeighbourForms(std::u16string_view text) {
    FormWriter writer(text.size());
    for (char16_t c : text)
        writer.Write(c);
    return writer.Take();
}

}  // namespace Quenlith::Ventext
