#include "myanmar_text/zawgyi_rules.h"

namespace Quenlith::Ventext {

namespace {

// Character classes shared by the rules (contents of a [...] set).
#define MY_CONS u"\u1000-\u1021"
// Letters whose glyph is wide: a medial ra around them and a ta, tha or cha stacked under
// them take their wide forms.
#define MY_WIDE u"\u1000\u1003\u1006\u100F\u1010\u1011\u1018\u101A\u101C\u101E\u101F\u1021"
// Vowel signs above the letter.
#define MY_UPPER u"\u102D\u102E\u1032\u1036"
// Zawgyi codes of a consonant stacked under another (the doubled ligatures aside).
#define ZG_STACKED u"\u1060-\u1063\u1065-\u1069\u106C\u106D\u1070-\u107C\u1085\u1093\u1096"
// Zawgyi marks above the letter, kinzi forms included.
#define ZG_UPPER u"\u102D\u102E\u1032\u1036\u1064\u108B-\u108E"
// A Zawgyi letter with an optional stacked consonant and marks below, as seen from a
// medial ra in front of it.
#define ZG_CLUSTER u"[" MY_CONS u"\u106A\u106B\u108F\u1090][" ZG_STACKED u"]?"
#define ZG_WIDE_CLUSTER u"[" MY_WIDE u"][" ZG_STACKED u"]?"
// A medial wa, or a consonant stacked under the letter (just read): something below the
// letter that the foot of a medial ra would run into.
#define ZG_BELOW u"(?:[\u103C\u108A]|(?<=[" ZG_STACKED u"]))"

constexpr RegexRule kUnicodeToZawgyi[] = {
    // Marks in Unicode order first, as much real text stores them otherwise: the dot below
    // in front of an asat, u in front of anusvara, anusvara in front of the dot below.
    {u"\u103A\u1037", u"\u1037\u103A"},
    {u"\u1036([\u102F\u1030])", u"$1\u1036"},
    {u"\u1037\u1036", u"\u1036\u1037"},
    // Ligatures.
    {u"\u104E\u1004\u103A\u1038", u"\u104E"},
    {u"\u102B\u103A", u"\u105A"},
    {u"\u102D\u1036", u"\u108E"},
    {u"\u103F", u"\u1086"},
    // The dot below moves right of u, uu and na, and further right of medial ya and wa.
    {u"([\u102F\u1030\u1014][\u1031" MY_UPPER u"]?)\u1037", u"$1\u1094"},
    {u"([\u103B\u103D][\u1031" MY_UPPER u"]?)\u1037", u"$1\u1095"},
    // Tall u and uu where a mark below or a tail leaves no room under the letter.
    // (A medial ha under another medial does not make room: လျှို, မြှုပ်.)
    {u"([\u103B\u103C\u103D]\u103E?[" MY_UPPER u"]?)\u102F", u"$1\u1033"},
    {u"([\u103B\u103C\u103D]\u103E?[" MY_UPPER u"]?)\u1030", u"$1\u1034"},
    {u"((?<!\u103A)\u1039[" MY_CONS u"][" MY_UPPER u"]?)\u102F", u"$1\u1033"},
    {u"((?<!\u103A)\u1039[" MY_CONS u"][" MY_UPPER u"]?)\u1030", u"$1\u1034"},
    {u"([\u100A\u100C\u1020\u1025\u1029][" MY_UPPER u"]?)\u102F", u"$1\u1033"},
    {u"([\u100A\u100C\u1020\u1025\u1029][" MY_UPPER u"]?)\u1030", u"$1\u1034"},
    // Medial ha under a medial ra takes its short form.
    {u"(?<=\u103C)\u103E", u"\u1087"},
    // Nya before an asat or a stacked consonant is written with the letter u, as Zawgyi
    // writers do; the asat then stands right behind it (in front of a dot below), the
    // one order that every reader takes back as nya. Before aa nya stays itself: the
    // letter u there would read back as the vowel.
    {u"\u1009\u1037\u103A", u"\u1025\u103A\u1037"},
    {u"\u1009(?=\u103A|\u1039)", u"\u1025"},
    // The vowel sign e goes in front of its cluster, then medial ra in front of its letter.
    {u"([" MY_CONS u"\u1025\u1029](?:\u1039[" MY_CONS u"])?)([\u103B-\u103E\u1087]*)\u1031",
     u"\u1031$1$2"},
    {u"([" MY_CONS u"](?:\u1039[" MY_CONS u"])?)\u103C", u"\u103C$1"},
    // Kinzi: one code, behind its letter and medials, merged with i, ii or anusvara.
    {u"\u1004\u103A\u1039", u"\u1064"},
    {u"\u1064(\u1031?\u103C?[" MY_CONS u"](?:\u1039[" MY_CONS u"])?[\u103B\u103D\u103E\u1087]*)",
     u"$1\u1064"},
    {u"\u1064\u102D", u"\u108B"},
    {u"\u1064\u102E", u"\u108C"},
    {u"\u1064\u1036", u"\u108D"},
    // Doubled letters with ligature codes.
    {u"\u100B\u1039\u100B", u"\u1097"},
    {u"\u100D\u1039\u100D", u"\u106E"},
    {u"\u100D\u1039\u100E", u"\u106F"},
    {u"\u100F\u1039\u100D", u"\u1091"},
    {u"\u100B\u1039\u100C", u"\u1092"},
    // Stacked consonants; cha, ta and tha take their wide forms under a wide letter.
    {u"\u1039\u1010\u103D", u"\u1096"},
    {u"([" MY_WIDE u"])\u1039\u1006", u"$1\u1067"},
    {u"([" MY_WIDE u"])\u1039\u1010", u"$1\u1072"},
    {u"([" MY_WIDE u"])\u1039\u1011", u"$1\u1074"},
    {u"\u1039\u1000", u"\u1060"},
    {u"\u1039\u1001", u"\u1061"},
    {u"\u1039\u1002", u"\u1062"},
    {u"\u1039\u1003", u"\u1063"},
    {u"\u1039\u1005", u"\u1065"},
    {u"\u1039\u1006", u"\u1066"},
    {u"\u1039\u1007", u"\u1068"},
    {u"\u1039\u1008", u"\u1069"},
    {u"\u1039\u100B", u"\u106C"},
    {u"\u1039\u100C", u"\u106D"},
    {u"\u1039\u100F", u"\u1070"},
    {u"\u1039\u1010", u"\u1071"},
    {u"\u1039\u1011", u"\u1073"},
    {u"\u1039\u1012", u"\u1075"},
    {u"\u1039\u1013", u"\u1076"},
    {u"\u1039\u1014", u"\u1077"},
    {u"\u1039\u1015", u"\u1078"},
    {u"\u1039\u1016", u"\u1079"},
    {u"\u1039\u1017", u"\u107A"},
    {u"\u1039\u1018", u"\u107B"},
    {u"\u1039\u1019", u"\u107C"},
    {u"\u1039\u101C", u"\u1085"},
    // The letter u with ii.
    {u"\u1025\u102E", u"\u1026"},
    // Asat and medials to their Zawgyi codes, lowest first so that each code is free
    // before it is reused.
    {u"\u103A", u"\u1039"},
    {u"\u103B", u"\u103A"},
    {u"\u103C", u"\u103B"},
    {u"\u103D", u"\u103C"},
    {u"\u103E", u"\u103D"},
    // Wa with ha, ya behind ha, short ya over wa, ha with u or uu.
    {u"\u103C\u103D", u"\u108A"},
    {u"\u103A\u103D", u"\u103D\u103A"},
    {u"\u103A(?=[\u103C\u108A])", u"\u107D"},
    {u"\u103D([" MY_UPPER u"]?)\u102F", u"\u1088$1"},
    {u"\u103D([" MY_UPPER u"]?)\u1030", u"\u1089$1"},
    // Nya over a medial below takes its short form (the dot below sits clear of it).
    {u"\u100A(?=[\u103C\u103D\u108A\u1088\u1089])", u"\u106B"},
    // Anusvara is typed in front of u and uu.
    {u"([\u102F\u1030\u1033\u1034])\u1036", u"\u1036$1"},
    // Medial ra: wide or narrow, cut at the top under a mark above, cut at the bottom
    // over a wa or a stacked consonant.
    {u"\u103B(?=" ZG_WIDE_CLUSTER ZG_BELOW u"[\u103D\u1087]?[" ZG_UPPER u"])", u"\u1084"},
    {u"\u103B(?=" ZG_CLUSTER ZG_BELOW u"[\u103D\u1087]?[" ZG_UPPER u"])", u"\u1083"},
    {u"\u103B(?=" ZG_WIDE_CLUSTER u"[\u103C\u103D\u1087\u108A]*[" ZG_UPPER u"])", u"\u1080"},
    {u"\u103B(?=" ZG_CLUSTER u"[\u103C\u103D\u1087\u108A]*[" ZG_UPPER u"])", u"\u107F"},
    {u"\u103B(?=" ZG_WIDE_CLUSTER ZG_BELOW u")", u"\u1082"},
    {u"\u103B(?=" ZG_CLUSTER ZG_BELOW u")", u"\u1081"},
    {u"\u103B(?=[" MY_WIDE u"])", u"\u107E"},
    // Na and ra take their short forms over marks below.
    {u"\u1014(?="
     u"[" MY_UPPER u"\u1039]*[\u102F\u1030\u103A\u103C\u103D\u107D\u1087-\u108A" ZG_STACKED u"])",
     u"\u108F"},
    {u"\u101B(?=[" MY_UPPER u"]*[\u102F\u1030\u103C\u1088\u1089\u108A])", u"\u1090"},
    // The dot below after the short and tall forms and the medials below.
    {u"([\u1088\u1089\u108F][" MY_UPPER u"]?)\u1037", u"$1\u1094"},
    {u"([\u1033\u1034][" MY_UPPER u"]?)[\u1037\u1094]", u"$1\u1095"},
    {u"([\u103C\u103D\u108A][" MY_UPPER u"]?)\u1037", u"$1\u1095"},
};

constexpr RegexRule kZawgyiToUnicode[] = {
    // Alternative letter forms back to their letters.
    {u"\u106A", u"\u1009"},
    {u"\u106B", u"\u100A"},
    {u"\u108F", u"\u1014"},
    {u"\u1090", u"\u101B"},
    {u"\u1086", u"\u103F"},
    {u"\u1025(?=[\u1037\u1094\u1095]?\u1039|\u102C|[" ZG_STACKED u"])", u"\u1009"},
    {u"\u1025\u102E", u"\u1026"},
    // A dot below typed in front of the medials below goes behind them.
    {u"([\u1037\u1094\u1095])([\u103A\u103C\u103D\u107D\u1087\u108A]+)", u"$2$1"},
    // Medial codes, highest first so that no code is read twice.
    {u"\u103D", u"\u103E"},
    {u"\u103C", u"\u103D"},
    {u"[\u103B\u107E-\u1084]", u"\u103C"},
    {u"[\u103A\u107D]", u"\u103B"},
    {u"\u1087", u"\u103E"},
    {u"\u108A", u"\u103D\u103E"},
    {u"\u1088", u"\u103E\u102F"},
    {u"\u1089", u"\u103E\u1030"},
    // Kinzi codes go in front of their cluster (as U+1064 until they are expanded).
    {u"(\u1031?\u103C?[" MY_CONS u"][\u103B-\u103E]*)\u1064", u"\u1064$1"},
    {u"(\u1031?\u103C?[" MY_CONS u"][\u103B-\u103E]*)\u108B", u"\u1064$1\u102D"},
    {u"(\u1031?\u103C?[" MY_CONS u"][\u103B-\u103E]*)\u108C", u"\u1064$1\u102E"},
    {u"(\u1031?\u103C?[" MY_CONS u"][\u103B-\u103E]*)\u108D", u"\u1064$1\u1036"},
    // Ligatures, tall vowels, asat and the dot below.
    {u"\u105A", u"\u102B\u103A"},
    {u"\u108E", u"\u102D\u1036"},
    {u"\u1033", u"\u102F"},
    {u"\u1034", u"\u1030"},
    {u"\u1039", u"\u103A"},
    {u"[\u1094\u1095]", u"\u1037"},
    {u"\u104E(?!\u1004)", u"\u104E\u1004\u103A\u1038"},
    // A vowel sign typed before a stacked consonant goes behind it.
    {u"([\u102D\u102E\u1032\u1036\u102F\u1030])([" ZG_STACKED u"])", u"$2$1"},
    // Kinzi and stacked consonants back to virama and letter.
    {u"\u1064", u"\u1004\u103A\u1039"},
    {u"\u1097", u"\u100B\u1039\u100B"},
    {u"\u106E", u"\u100D\u1039\u100D"},
    {u"\u106F", u"\u100D\u1039\u100E"},
    {u"\u1091", u"\u100F\u1039\u100D"},
    {u"\u1092", u"\u100B\u1039\u100C"},
    {u"\u1096", u"\u1039\u1010\u103D"},
    {u"\u1060", u"\u1039\u1000"},
    {u"\u1061", u"\u1039\u1001"},
    {u"\u1062", u"\u1039\u1002"},
    {u"\u1063", u"\u1039\u1003"},
    {u"\u1065", u"\u1039\u1005"},
    {u"[\u1066\u1067]", u"\u1039\u1006"},
    {u"\u1068", u"\u1039\u1007"},
    {u"\u1069", u"\u1039\u1008"},
    {u"\u106C", u"\u1039\u100B"},
    {u"\u106D", u"\u1039\u100C"},
    {u"\u1070", u"\u1039\u100F"},
    {u"[\u1071\u1072]", u"\u1039\u1010"},
    {u"[\u1073\u1074]", u"\u1039\u1011"},
    {u"\u1075", u"\u1039\u1012"},
    {u"\u1076", u"\u1039\u1013"},
    {u"\u1077", u"\u1039\u1014"},
    {u"\u1078", u"\u1039\u1015"},
    {u"\u1079", u"\u1039\u1016"},
    {u"\u107A", u"\u1039\u1017"},
    {u"\u107B", u"\u1039\u1018"},
    {u"\u107C", u"\u1039\u1019"},
    {u"\u1085", u"\u1039\u101C"},
    {u"\u1093", u"\u1039\u1018"},
    // Medial ra behind its letter (and behind a letter stacked under it), then the
    // medials in Unicode order: ya, ra, wa, ha.
    {u"\u103C([" MY_CONS u"](?:\u1039[" MY_CONS u"])?)", u"$1\u103C"},
    {u"([\u103D\u103E])(\u103B)", u"$2$1"},
    {u"(\u103E)(\u103D)", u"$2$1"},
    {u"([\u103D\u103E])(\u103B)", u"$2$1"},
    // The digits zero and seven typed for the letters wa and ra.
    {u"(?<=[" MY_CONS u"\u1025-\u103F\u104C-\u104F])\u1040", u"\u101D"},
    {u"\u1040(?=[\u102B-\u1032\u1036-\u103E]|[" MY_CONS u"]\u103A)", u"\u101D"},
    {u"(?<=\u1031)\u1047|\u1047(?=[\u102B-\u1032\u1036-\u103E])", u"\u101B"},
    // The vowel sign e behind its letter, stacked letter and medials.
    {u"\u1031([" MY_CONS u"](?:\u1039[" MY_CONS u"])?[\u103B-\u103E]*)", u"$1\u1031"},
    // Medials, vowel signs and tones in Unicode order.
    {u"([\u1031\u102D\u102E\u1032\u102F\u1030\u1036])([\u103B-\u103E])", u"$2$1"},
    {u"([\u102F\u1030\u102B\u102C\u1036\u1037\u1038])([\u102D\u102E\u1032])", u"$2$1"},
    {u"([\u102B\u102C\u1036\u1037\u1038])([\u102F\u1030])", u"$2$1"},
    {u"([\u102F\u1030\u102B\u102C\u1036\u1037\u1038])([\u102D\u102E\u1032])", u"$2$1"},
    {u"(\u1037)(\u1036)", u"$2$1"},
    {u"(\u103A)(\u1037)", u"$2$1"},
    {u"(\u1038)([\u1036\u1037\u103A])", u"$2$1"},
};

}  // namespace

std::span<const RegexRule> UnicodeToZawgyiRules() {
    return kUnicodeToZawgyi;
}
std::span<const RegexRule> ZawgyiToUnicodeRules() {
    return kZawgyiToUnicode;
}

}  // namespace Quenlith::Ventext
