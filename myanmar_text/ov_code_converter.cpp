/*
 * Converts Myanmar text between Unicode, Zawgyi and WinMyanmar, and detects whether text is
 * Unicode or Zawgyi. Zawgyi and WinMyanmar are exchanged one code unit at a time through two
 * lookup tables, while Unicode and Zawgyi are exchanged by chains of regular-expression rules. The
 * work is done in UTF-16; the UTF-8 overloads convert their input, call the UTF-16 overload and,
 * for text results, convert back. Tables, chains and detector patterns are built on first use and
 * then only read, so calls need no set order. Nothing joins Unicode and WinMyanmar directly: a
 * caller goes through Zawgyi in two calls.
 */
#include "myanmar_text/ov_code_converter.h"

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "engine/platform/regex.h"
#include "myanmar_text/rule_chain.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/zawgyi_rules.h"

namespace Orvanta {

namespace {

using Quenlith::Ventext::RuleChain;
using Quenlith::Ventext::Utf16ToUtf8;
using Quenlith::Ventext::Utf8ToUtf16;

// Zawgyi code point to WinMyanmar byte, and WinMyanmar byte to Zawgyi code point.
constexpr std::pair<char16_t, char16_t> kZawgyiToWin[] = {
    {0x1000, 0x0075}, {0x1001, 0x0063}, {0x1002, 0x002A}, {0x1003, 0x0043}, {0x1004, 0x0069},
    {0x1005, 0x0070}, {0x1006, 0x0071}, {0x1007, 0x005A}, {0x1008, 0x00F5}, {0x1009, 0x00DA},
    {0x100A, 0x006E}, {0x100B, 0x0023}, {0x100C, 0x0058}, {0x100D, 0x0021}, {0x100E, 0x00A1},
    {0x100F, 0x0050}, {0x1010, 0x0077}, {0x1011, 0x0078}, {0x1012, 0x0027}, {0x1013, 0x0022},
    {0x1014, 0x0065}, {0x1015, 0x0079}, {0x1016, 0x007A}, {0x1017, 0x0041}, {0x1018, 0x0062},
    {0x1019, 0x0072}, {0x101A, 0x002C}, {0x101B, 0x0026}, {0x101C, 0x0076}, {0x101D, 0x0030},
    {0x101E, 0x006F}, {0x101F, 0x005B}, {0x1020, 0x0056}, {0x1021, 0x0074}, {0x1023, 0x00A3},
    {0x1024, 0x00FE}, {0x1025, 0x004F}, {0x1026, 0x00E8}, {0x1027, 0x007B}, {0x1029, 0x00EB},
    {0x102A, 0x00EC}, {0x102B, 0x0067}, {0x102C, 0x006D}, {0x102D, 0x0064}, {0x102E, 0x0044},
    {0x102F, 0x006B}, {0x1030, 0x006C}, {0x1031, 0x0061}, {0x1032, 0x004A}, {0x1033, 0x004B},
    {0x1034, 0x004C}, {0x1036, 0x0048}, {0x1037, 0x0068}, {0x1038, 0x003B}, {0x1039, 0x0066},
    {0x103A, 0x0073}, {0x103B, 0x006A}, {0x103C, 0x0047}, {0x103D, 0x0053}, {0x1041, 0x0031},
    {0x1042, 0x0032}, {0x1043, 0x0033}, {0x1044, 0x0034}, {0x1045, 0x0035}, {0x1046, 0x0036},
    {0x1047, 0x0037}, {0x1048, 0x0038}, {0x1049, 0x0039}, {0x104A, 0x003F}, {0x104B, 0x002F},
    {0x104C, 0x00FC}, {0x104D, 0x00ED}, {0x104E, 0x00A4}, {0x104F, 0x005C}, {0x105A, 0x003A},
    {0x1060, 0x00FA}, {0x1061, 0x00A9}, {0x1062, 0x00BE}, {0x1063, 0x00A2}, {0x1064, 0x0046},
    {0x1065, 0x00F6}, {0x1066, 0x00E4}, {0x1067, 0x00F9}, {0x1068, 0x00C6}, {0x1069, 0x00D1},
    {0x106A, 0x00FB}, {0x106B, 0x00F1}, {0x106C, 0x00B3}, {0x106D, 0x00B2}, {0x106E, 0x00D7},
    {0x106F, 0x00B9}, {0x1070, 0x00D6}, {0x1071, 0x00E5}, {0x1072, 0x00C5}, {0x1073, 0x00AC},
    {0x1074, 0x00A6}, {0x1075, 0x00B4}, {0x1076, 0x00A8}, {0x1077, 0x00E9}, {0x1078, 0x00DC},
    {0x1079, 0x00E6}, {0x107A, 0x00C1}, {0x107B, 0x00C7}, {0x107C, 0x00AE}, {0x107D, 0x00DF},
    {0x107E, 0x004D}, {0x107F, 0x004E}, {0x1080, 0x0042}, {0x1081, 0x0060}, {0x1082, 0x007E},
    {0x1083, 0x00EE}, {0x1084, 0x00EF}, {0x1085, 0x00F4}, {0x1086, 0x00F3}, {0x1087, 0x00A7},
    {0x1088, 0x0049}, {0x1089, 0x00AA}, {0x108A, 0x0054}, {0x108B, 0x00D8}, {0x108C, 0x00D0},
    {0x108D, 0x00F8}, {0x108E, 0x00F0}, {0x108F, 0x0045}, {0x1090, 0x00BD}, {0x1091, 0x0040},
    {0x1092, 0x007C}, {0x1093, 0x007B}, {0x1094, 0x0059}, {0x1095, 0x0055}, {0x1096, 0x00C9},
    {0x1097, 0x00A5},
};

// This table is not the exact inverse of the one above, so it must be edited on its own. Several
// units share a target (0x52, 0x57 and 0xDF all give U+107D), and a round trip can change a
// character: U+1093 goes to 0x7B, which comes back as U+1027.
constexpr std::pair<char16_t, char16_t> kWinToZawgyi[] = {
    {0x0021, 0x100D}, {0x0022, 0x1013}, {0x0023, 0x100B}, {0x0026, 0x101B}, {0x0027, 0x1012},
    {0x002A, 0x1002}, {0x002C, 0x101A}, {0x002F, 0x104B}, {0x0030, 0x1040}, {0x0031, 0x1041},
    {0x0032, 0x1042}, {0x0033, 0x1043}, {0x0034, 0x1044}, {0x0035, 0x1045}, {0x0036, 0x1046},
    {0x0037, 0x1047}, {0x0038, 0x1048}, {0x0039, 0x1049}, {0x003A, 0x105A}, {0x003B, 0x1038},
    {0x003F, 0x104A}, {0x0040, 0x1091}, {0x0041, 0x1017}, {0x0042, 0x1080}, {0x0043, 0x1003},
    {0x0044, 0x102E}, {0x0045, 0x108F}, {0x0046, 0x1064}, {0x0047, 0x103C}, {0x0048, 0x1036},
    {0x0049, 0x1088}, {0x004A, 0x1032}, {0x004B, 0x1033}, {0x004C, 0x1034}, {0x004D, 0x107E},
    {0x004E, 0x107F}, {0x004F, 0x1025}, {0x0050, 0x100F}, {0x0051, 0x103A}, {0x0052, 0x107D},
    {0x0053, 0x103D}, {0x0054, 0x108A}, {0x0055, 0x1095}, {0x0056, 0x1020}, {0x0057, 0x107D},
    {0x0058, 0x100C}, {0x0059, 0x1094}, {0x005A, 0x1007}, {0x005B, 0x101F}, {0x005C, 0x104F},
    {0x0060, 0x1081}, {0x0061, 0x1031}, {0x0062, 0x1018}, {0x0063, 0x1001}, {0x0064, 0x102D},
    {0x0065, 0x1014}, {0x0066, 0x1039}, {0x0067, 0x102B}, {0x0068, 0x1037}, {0x0069, 0x1004},
    {0x006A, 0x103B}, {0x006B, 0x102F}, {0x006C, 0x1030}, {0x006D, 0x102C}, {0x006E, 0x100A},
    {0x006F, 0x101E}, {0x0070, 0x1005}, {0x0071, 0x1006}, {0x0072, 0x1019}, {0x0073, 0x103A},
    {0x0074, 0x1021}, {0x0075, 0x1000}, {0x0076, 0x101C}, {0x0077, 0x1010}, {0x0078, 0x1011},
    {0x0079, 0x1015}, {0x007A, 0x1016}, {0x007B, 0x1027}, {0x007C, 0x1092}, {0x007E, 0x1082},
    {0x00A1, 0x100E}, {0x00A2, 0x1063}, {0x00A3, 0x1023}, {0x00A4, 0x104E}, {0x00A5, 0x1097},
    {0x00A6, 0x1074}, {0x00A7, 0x1087}, {0x00A8, 0x1076}, {0x00A9, 0x1061}, {0x00AA, 0x1089},
    {0x00AC, 0x1073}, {0x00AE, 0x107C}, {0x00B2, 0x106D}, {0x00B3, 0x106C}, {0x00B4, 0x1075},
    {0x00B9, 0x106F}, {0x00BD, 0x1090}, {0x00BE, 0x1062}, {0x00C1, 0x107A}, {0x00C5, 0x1072},
    {0x00C6, 0x1068}, {0x00C7, 0x107B}, {0x00C9, 0x1096}, {0x00D0, 0x108C}, {0x00D1, 0x1069},
    {0x00D6, 0x1070}, {0x00D7, 0x106E}, {0x00D8, 0x108B}, {0x00DA, 0x1009}, {0x00DC, 0x1078},
    {0x00DF, 0x107D}, {0x00E4, 0x1066}, {0x00E5, 0x1071}, {0x00E6, 0x1079}, {0x00E8, 0x1026},
    {0x00E9, 0x1077}, {0x00EA, 0x101D}, {0x00EB, 0x1029}, {0x00EC, 0x102A}, {0x00ED, 0x104D},
    {0x00EE, 0x1083}, {0x00EF, 0x1084}, {0x00F0, 0x108E}, {0x00F1, 0x106B}, {0x00F3, 0x1086},
    {0x00F4, 0x1085}, {0x00F5, 0x1008}, {0x00F6, 0x1065}, {0x00F8, 0x108D}, {0x00F9, 0x1067},
    {0x00FA, 0x1060}, {0x00FB, 0x106A}, {0x00FC, 0x104C}, {0x00FE, 0x1024},
};

// A code-unit map as a lookup table over `Size` units from `Base`; 0 means no entry.
template <char16_t Base, std::size_t Size>
struct UnitMap {
    // Each `from` must lie in Base to Base + Size - 1, because the index is not checked here. If a
    // `from` occurs twice, the later pair wins.
    explicit UnitMap(std::span<const std::pair<char16_t, char16_t>> pairs) {
        for (const auto& [from, to] : pairs)
            table[from - Base] = to;
    }
    // Replaces units in a copy, so the result has the length of the input and no unit depends on
    // its neighbours.
    std::u16string Apply(std::u16string_view text) const {
        std::u16string out(text);
        for (char16_t& c : out) {
            // The range tests must come before the table read, which would otherwise run outside
            // the array. With Base 0x1000 and Size 0x100, U+0041 fails the first test, U+1100
            // gives index 256 and fails the second, and U+1040 gives index 0x40, whose entry is 0,
            // so all three stay as they are.
            if (c >= Base && c - Base < static_cast<int>(Size) && table[c - Base] != 0) {
                c = table[c - Base];
            }
        }
        return out;
    }
    // The braces zero the table before the constructor body fills it; without them, units with no
    // pair would hold garbage instead of 0.
    std::array<char16_t, Size> table{};
};

// A function-local static is built once, on the first call, even when threads race for it.
const UnitMap<0x1000, 0x100>& ZawgyiToWin() {
    static const UnitMap<0x1000, 0x100> map(kZawgyiToWin);
    return map;
}

const UnitMap<0x0000, 0x100>& WinToZawgyi() {
    static const UnitMap<0x0000, 0x100> map(kWinToZawgyi);
    return map;
}

// Letters only: Myanmar digits and punctuation such as U+1041 or U+104A do not match, so a line of
// digits alone is not taken for Myanmar text.
constexpr std::u16string_view kMyanmarRange[] = {
    u"[\u1000-\u1021]+",
    u"[\u1025-\u1027]",
};

// Sequences taken as proof of Unicode. Unicode stores the vowel U+1031 after its letter, so U+1031
// followed by something that cannot start a Zawgyi syllable, or by the end of the text, counts.
// The negated class must consume a character, which is why the end of the text needs its own `\z`
// alternative.
constexpr std::u16string_view kUnicodeSigns[] = {
    u"[\u1003-\u100A\u1010\u100B-\u100F\u1012\u1013\u1014\u1018\u101B\u101D\u101F\u1020\u1021]"
    u"\u103A",
    u"\u103B[\u1000-\u1021]\u102B",
    u"\u103B[\u102B-\u1038]",
    u"\u103E",
    u"\u103F",
    u"\u1031[^\u1000-\u1021\u103B\u106A\u106B\u107E-\u1084\u108F\u1090]",
    u"\u1031\\z",
    u"\u100B\u1039",
    u"\u1031[\u1000-\u1021]\u1032",
    u"\u1025\u102F",
    u"\u103C\u103D",
};

// Sequences taken as proof of Zawgyi, which stores U+1031 and the medial U+103B before the letter
// they belong to. Hence either one at the start of the text, after a space or after the final sign
// U+1038 counts. U+1039 is a visible asat in Zawgyi but a stacker in Unicode, so it counts where
// no letter follows, again with a separate alternative for the end of the text.
constexpr std::u16string_view kZawgyiSigns[] = {
    u"[\u1050-\u109F]",
    u" [\u103B\u107E-\u1084]",
    u" \u1031",
    u"\\A\u1031",
    u"\\A\u103B",
    u"\u1038\u103B",
    u"\u1038\u1031",
    u"\u1033",
    u"\u1034",
    u"[\u102D\u102E\u1032]\u103B",
    u"\u1039[^\u1000-\u1021]",
    u"\u1039\\z",
    u"\u108C",
};

// The bar is written only when `out` already holds something, so there is none at the front or the
// end.
std::string Join(std::span<const std::u16string_view> alternatives) {
    std::string out;
    for (std::u16string_view a : alternatives) {
        if (!out.empty())
            out.push_back('|');
        out += Utf16ToUtf8(a);
    }
    return out;
}

// Each alternative compiled on its own, once.
std::vector<engine::Regex16> CompileEach(std::span<const std::u16string_view> alternatives) {
    // A pattern that does not compile is left out without a message, and detection goes on with
    // the rest.
    std::vector<engine::Regex16> out;
    for (std::u16string_view a : alternatives) {
        auto compiled = engine::Regex16::Compile(a);
        if (compiled.ok())
            out.push_back(std::move(*compiled.regex));
    }
    return out;
}

// Stops at the first match, so the order of the patterns affects only the time taken. An empty
// list gives false.
bool AnySearch(const std::vector<engine::Regex16>& patterns, std::u16string_view text) {
    for (const auto& p : patterns) {
        if (p.Search(text))
            return true;
    }
    return false;
}

// The rules are compiled on the first conversion, which is therefore slower than later ones.
const RuleChain& UnicodeToZawgyi() {
    static const RuleChain chain = RuleChain::Compile(Quenlith::Ventext::UnicodeToZawgyiRules());
    return chain;
}

const RuleChain& ZawgyiToUnicode() {
    static const RuleChain chain = RuleChain::Compile(Quenlith::Ventext::ZawgyiToUnicodeRules());
    return chain;
}

}  // namespace

// These strings are joined from the same arrays that DetectEncoding compiles, so an edit to an
// array changes both. They are filled during static initialization; an initializer in another
// source file must not count on finding them ready.
const std::string OV_CodeConverter::IS_MYANMAR_RANGE = Join(kMyanmarRange);
const std::string OV_CodeConverter::IS_UNICODE_MY = Join(kUnicodeSigns);
const std::string OV_CodeConverter::IS_ZAWGYI = Join(kZawgyiSigns);

// For example, U+1000 U+1039 becomes 0x75 0x66, the text "uf".
std::u16string OV_CodeConverter::ConvertZawgyiToWinMyanmar(std::u16string_view strZawgyi) {
    return ZawgyiToWin().Apply(strZawgyi);
}

// The result is UTF-8, not raw font bytes: a unit from 0x80 up takes two bytes, so U+100E becomes
// 0xA1 and is returned as C2 A1.
std::string OV_CodeConverter::ConvertZawgyiToWinMyanmar(std::string_view strZawgyi) {
    return Utf16ToUtf8(ConvertZawgyiToWinMyanmar(Utf8ToUtf16(strZawgyi)));
}

// The caller must know that the text is WinMyanmar, since ordinary Latin letters are converted
// too: "a" becomes U+1031. A space has no entry and stays.
std::u16string OV_CodeConverter::ConvertWinMyanmarToZawgyi(std::u16string_view strWinMyanmar) {
    return WinToZawgyi().Apply(strWinMyanmar);
}

// Expects the font's codes as UTF-8 characters U+0000 to U+00FF, not as raw single bytes.
std::string OV_CodeConverter::ConvertWinMyanmarToZawgyi(std::string_view strWinMyanmar) {
    return Utf16ToUtf8(ConvertWinMyanmarToZawgyi(Utf8ToUtf16(strWinMyanmar)));
}

// Rabbit puts one more rule in front of this same rule list, so a change to the shared rules
// reaches both converters.
std::u16string OV_CodeConverter::ConvertUnicodeToZawgyi(std::u16string_view strUnicode) {
    return UnicodeToZawgyi().Apply(std::u16string(strUnicode));
}

std::string OV_CodeConverter::ConvertUnicodeToZawgyi(std::string_view strUnicode) {
    return Utf16ToUtf8(ConvertUnicodeToZawgyi(Utf8ToUtf16(strUnicode)));
}

// Unlike Rabbit's zg2uni, no rule is put in front here to delete U+200B.
std::u16string OV_CodeConverter::ConvertZawgyiToUnicode(std::u16string_view strZawgyi) {
    return ZawgyiToUnicode().Apply(std::u16string(strZawgyi));
}

std::string OV_CodeConverter::ConvertZawgyiToUnicode(std::string_view strZawgyi) {
    return Utf16ToUtf8(ConvertZawgyiToUnicode(Utf8ToUtf16(strZawgyi)));
}

// The order of the three tests decides the answer. U+1031 U+1000 has no Unicode sign but starts
// with U+1031, so it is Zawgyi; U+1000 U+1031 ends with U+1031, so it is Unicode at the first
// test.
OV_CodeConverter::MyanmarFontType OV_CodeConverter::DetectEncoding(std::u16string_view input) {
    static const std::vector<engine::Regex16> unicode = CompileEach(kUnicodeSigns);
    static const std::vector<engine::Regex16> zawgyi = CompileEach(kZawgyiSigns);
    static const std::vector<engine::Regex16> letters = CompileEach(kMyanmarRange);
    if (AnySearch(unicode, input))
        return MyanmarFontType::Unicode;
    if (AnySearch(zawgyi, input))
        return MyanmarFontType::Zawgyi;
    // Myanmar letters without a sign of either kind (အလုပ်, တူတယ်: an asat after a
    // letter that the Unicode signs leave out, since Zawgyi writes its medial ya there)
    // read the same in both encodings or are Unicode: such a line is Unicode.
    if (AnySearch(letters, input))
        return MyanmarFontType::Unicode;
    // Reached by empty text, by Latin text and by Myanmar digits alone.
    return MyanmarFontType::None;
}

OV_CodeConverter::MyanmarFontType OV_CodeConverter::DetectEncoding(std::string_view input) {
    return DetectEncoding(Utf8ToUtf16(input));
}

std::optional<std::string> OV_CodeConverter::ConvertCountryToCode(std::string_view strCountryCode) {
    if (!ParseCountryCode(strCountryCode))
        return std::nullopt;
    return std::string();
}

std::string OV_CodeConverter::KeycodeToChar(int keyCode) const {
    std::string out;
    // A negative code is replaced before the cast, which would turn -1 into 0xFFFFFFFF. Code 65
    // gives "A", and 0x1000 gives the three bytes E1 80 80.
    Quenlith::Ventext::AppendUtf8(out,
                                  keyCode < 0 ? char32_t{0xFFFD} : static_cast<char32_t>(keyCode));
    return out;
}

}  // namespace Orvanta
