// The Myanmar font against HarfBuzz: each word of a table is shaped by our shaper into
// the presentation encoding and drawn with assets/fonts/TavikMyanmar-Regular.ttf one
// code point after another with the font's advances (as labels draw it), and shaped
// from Unicode by HarfBuzz with Noto Sans Myanmar; the two pictures must look alike.
// Both pictures and an overlay of them are written to the build folder.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <SDL.h>
#include <SDL_ttf.h>
#include <hb-ft.h>
#include <hb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/png_image.h"
#include "myanmar_text/utf.h"
#include "myanmar_text/ventext.h"
#include "tests/myanmar_text/myanmar_corpus.h"

namespace {

namespace fs = std::filesystem;
using Quenlith::Ventext::Ventext;

constexpr int kPixelsPerEm = 64;
constexpr int kMargin = 12;
// A picture is compared after both are blurred this much (in pixels), so that a mark
// a pixel or two away from HarfBuzz's place counts little and a missing or misplaced
// stroke counts fully.
constexpr int kBlurRadius = 3;
// Over this share of differing ink (0 the same picture, 1 nothing in common) in the
// whole word, or over the second in its worst strip one em wide, a word fails.
constexpr double kTolerance = 0.10;
constexpr double kEmTolerance = 0.20;
// HarfBuzz's picture may sit this far left or right of ours (its spacers).
constexpr int kMaxShift = 10;

const fs::path kSourceDir = TAVIK_SOURCE_DIR;
const fs::path kArtefactDir = TAVIK_FONT_ARTEFACT_DIR;
const fs::path kNotoMyanmar = "/usr/share/fonts/truetype/noto/NotoSansMyanmar-Regular.ttf";

// A grey picture: 0 paper, 255 full ink.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> ink;

    Picture(int w, int h) : width(w), height(h), ink(static_cast<std::size_t>(w * h), 0) {}
    int& at(int x, int y) { return ink[static_cast<std::size_t>(y * width + x)]; }
    int at(int x, int y) const { return ink[static_cast<std::size_t>(y * width + x)]; }
    int Get(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : at(x, y);
    }
};

// A glyph and its place, in 1/64 pixel from the pen's start on the baseline (y up).
struct Placed {
    unsigned index = 0;
    long x = 0;
    long y = 0;
};

struct Layout {
    std::vector<Placed> glyphs;
    long advance = 0;  // 1/64 pixel
};

struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FreeTypeLibrary() { FT_Init_FreeType(&library); }
    ~FreeTypeLibrary() { FT_Done_FreeType(library); }
};

FT_Library Library() {
    static FreeTypeLibrary library;
    return library.library;
}

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Face = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

Face OpenFace(const fs::path& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0)
        return nullptr;
    FT_Set_Pixel_Sizes(face, 0, kPixelsPerEm);
    return Face(face);
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

// The presentation-encoded text as labels draw it: each code point's glyph at the pen,
// the pen moved on by the glyph's advance. Code points the font lacks are listed.
Layout CodePointByCodePoint(FT_Face face, std::u16string_view text,
                            std::vector<char16_t>* missing) {
    Layout layout;
    for (char16_t c : text) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        if (index == 0 && missing != nullptr)
            missing->push_back(c);
        FT_Load_Glyph(face, index, kLoadFlags);
        layout.glyphs.push_back({index, layout.advance, 0});
        layout.advance += face->glyph->advance.x;
    }
    return layout;
}

// The Unicode text as HarfBuzz shapes it.
Layout ShapedByHarfBuzz(FT_Face face, std::u16string_view text) {
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(font, kLoadFlags);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    Layout layout;
    for (unsigned i = 0; i < count; ++i) {
        layout.glyphs.push_back(
            {info[i].codepoint, layout.advance + position[i].x_offset, position[i].y_offset});
        layout.advance += position[i].x_advance;
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return layout;
}

void Draw(FT_Face face, const Layout& layout, Picture& picture, int baseline) {
    for (const Placed& glyph : layout.glyphs) {
        if (FT_Load_Glyph(face, glyph.index, kLoadFlags) != 0)
            continue;
        const long x = glyph.x + kMargin * 64;
        const long px = x >> 6, py = glyph.y >> 6;  // whole pixels, rounded down
        FT_Outline_Translate(&face->glyph->outline, x - px * 64, glyph.y - py * 64);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = static_cast<int>(px) + face->glyph->bitmap_left;
        const int top = baseline - static_cast<int>(py) - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int tx = left + static_cast<int>(col), ty = top + static_cast<int>(row);
                if (tx < 0 || ty < 0 || tx >= picture.width || ty >= picture.height)
                    continue;
                const int a = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                int& b = picture.at(tx, ty);
                b = a + b - a * b / 255;  // ink over ink
            }
        }
    }
}

Picture Blurred(const Picture& in) {
    Picture across(in.width, in.height), out(in.width, in.height);
    const int n = 2 * kBlurRadius + 1;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int sum = 0;
            for (int d = -kBlurRadius; d <= kBlurRadius; ++d)
                sum += in.Get(x + d, y);
            across.at(x, y) = sum / n;
        }
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x) {
            int sum = 0;
            for (int d = -kBlurRadius; d <= kBlurRadius; ++d)
                sum += across.Get(x, y + d);
            out.at(x, y) = sum / n;
        }
    return out;
}

Picture Shifted(const Picture& in, int dx) {
    Picture out(in.width, in.height);
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            out.at(x, y) = in.Get(x - dx, y);
    return out;
}

// The share of the two pictures' ink (both blurred) that the other does not have.
double Difference(const Picture& a, const Picture& b) {
    long differ = 0, total = 0;
    for (std::size_t i = 0; i < a.ink.size(); ++i) {
        differ += std::abs(a.ink[i] - b.ink[i]);
        total += a.ink[i] + b.ink[i];
    }
    return total == 0 ? 0.0 : static_cast<double>(differ) / static_cast<double>(total);
}

// The same share in the worst strip one em wide that holds at least as much ink as a
// stroke of two pixels down the whole em: a mark out of place in a long word counts as
// much as in a short one, and the thin edge of a letter at either end does not count.
double WorstStrip(const Picture& a, const Picture& b) {
    std::vector<long> differ(static_cast<std::size_t>(a.width) + 1, 0), total = differ;
    for (int x = 0; x < a.width; ++x) {  // running sums over the columns
        long d = 0, t = 0;
        for (int y = 0; y < a.height; ++y) {
            d += std::abs(a.at(x, y) - b.at(x, y));
            t += a.at(x, y) + b.at(x, y);
        }
        const auto i = static_cast<std::size_t>(x);
        differ[i + 1] = differ[i] + d;
        total[i + 1] = total[i] + t;
    }
    double worst = 0;
    for (int x = 0; x == 0 || x + kPixelsPerEm <= a.width; ++x) {
        const auto from = static_cast<std::size_t>(x);
        const auto to = static_cast<std::size_t>(std::min(x + kPixelsPerEm, a.width));
        const long t = total[to] - total[from];
        if (t >= 2L * 255 * kPixelsPerEm * 2)
            worst = std::max(
                worst, static_cast<double>(differ[to] - differ[from]) / static_cast<double>(t));
    }
    return worst;
}

void WritePng(const fs::path& path, const Picture& a, const Picture* b) {
    engine::PngImage image;
    image.width = static_cast<std::uint32_t>(a.width);
    image.height = static_cast<std::uint32_t>(a.height);
    image.pixels.reserve(a.ink.size() * 4);
    for (std::size_t i = 0; i < a.ink.size(); ++i) {
        // One picture: black on white. Two: ours red, HarfBuzz's blue, both black.
        const int ours = a.ink[i], theirs = b != nullptr ? b->ink[i] : a.ink[i];
        image.pixels.push_back(static_cast<std::uint8_t>(255 - theirs));
        image.pixels.push_back(static_cast<std::uint8_t>(255 - std::max(ours, theirs)));
        image.pixels.push_back(static_cast<std::uint8_t>(255 - ours));
        image.pixels.push_back(255);
    }
    std::ofstream(path, std::ios::binary) << image.EncodePng();
}

// Pictures of several words side by side: ours, HarfBuzz's and the overlay, one word a
// row, so that a person can look at many at once.
void WriteSheet(const fs::path& path, const std::vector<std::pair<Picture, Picture>>& rows) {
    int width = 0, height = 0;
    for (const auto& [a, b] : rows) {
        width = std::max(width, 3 * a.width);
        height += a.height;
    }
    Picture ours(width, height), theirs(width, height);
    int top = 0;
    for (const auto& [a, b] : rows) {
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                ours.at(x, top + y) = theirs.at(x, top + y) = a.at(x, y);
                ours.at(a.width + x, top + y) = theirs.at(a.width + x, top + y) = b.at(x, y);
                ours.at(2 * a.width + x, top + y) = a.at(x, y);
                theirs.at(2 * a.width + x, top + y) = b.at(x, y);
            }
        top += a.height;
    }
    WritePng(path, ours, &theirs);
}

struct Word {
    const char* name;     // the pictures' file names
    const char* unicode;  // UTF-8
    const char* shows;    // which forms of the encoding it shows
};

// Every stacked consonant, medial (and medial group), kinzi form and vowel form that
// the shaper writes, in real words where there are any.
const Word kWords[] = {
    {"kar", "ကား", "aa, visarga"},
    {"khar", "ခါ", "tall aa"},
    {"paw", "ပေါ်", "e, tall aa with asat"},
    {"kyaung", "ကြောင့်", "e, wide ra, aa, asat, dot below"},
    {"ko", "ကို", "i with u"},
    {"kii", "ကီး", "ii"},
    {"kuu", "ကူ", "uu"},
    {"kae", "ကဲ", "ai"},
    {"kan", "ကံ", "anusvara"},
    {"kein", "ကိံ", "i with anusvara"},
    {"pyu", "ပြု", "narrow ra, tall u"},
    {"phyu", "ဖြူ", "narrow ra, tall uu"},
    {"chyo", "ချို", "ya, i over ya, tall u"},
    {"nyo", "ညို", "nnya, tall u"},
    {"kya", "ကျ", "ya"},
    {"kyun", "ကျွန်", "ya and wa, asat"},
    {"hlyat", "လျှပ်", "ya and ha"},
    {"kywha", "ကျွှ", "ya, wa and ha"},
    {"pyun", "ပြွန်", "narrow ra with wa"},
    {"kywa", "ကြွ", "wide ra with wa"},
    {"hmyin", "မြှင့်", "narrow ra with ha, dot below"},
    {"pywha", "ပြွှ", "narrow ra with wa and ha"},
    {"hmwe", "မွှေး", "wa and ha, e"},
    {"kwa", "ကွာ", "wa"},
    {"hma", "မှာ", "ha"},
    {"hmu", "မှု", "ha with u"},
    {"nu", "နု", "short na over u"},
    {"nwa", "နွား", "short na over wa"},
    {"hnin", "နှင့်", "short na over ha"},
    {"to", "တို့", "lowered dot after u"},
    {"than", "သန့်", "lowered dot after na"},
    {"ingalei", "အင်္ဂလိပ်", "kinzi"},
    {"thingyoin", "သင်္ချိုင်း", "kinzi over kha with ya"},
    {"thingita", "သင်္ဂီတ", "kinzi with ii"},
    {"gingi", "ဂင်္ဂိ", "kinzi with i"},
    {"ingan", "အင်္ဂံ", "kinzi with anusvara"},
    {"ukka", "ဥက္ကဋ္ဌ", "letter u, stacked ka, stacked ttha"},
    {"dokkha", "ဒုက္ခ", "stacked kha"},
    {"puggo", "ပုဂ္ဂိုလ်", "stacked ga, u beside a stack"},
    {"aggha", "အဂ္ဃ", "stacked gha"},
    {"pyissi", "ပစ္စည်း", "stacked ca"},
    {"miccha", "မိစ္ဆာ", "stacked cha"},
    {"wijja", "ဝိဇ္ဇာ", "stacked ja"},
    {"majjhima", "မဇ္ဈိမ", "stacked jha"},
    {"kanda", "ကဏ္ဍ", "nna with stacked dda"},
    {"kantaka", "ကဏ္ဋက", "nna with stacked tta"},
    {"nnattha", "ဏ္ဌ", "nna with stacked ttha"},
    {"nnaddha", "ဏ္ဎ", "nna with stacked ddha"},
    {"annawa", "အဏ္ဏဝါ", "stacked nna"},
    {"watta", "ဝဋ္ဋ", "tta with stacked tta"},
    {"ttattha", "ဌ္ဌ", "doubled ttha"},
    {"thatta", "သတ္တဝါ", "stacked ta under a wide letter"},
    {"andaye", "အန္တရာယ်", "short na over stacked ta"},
    {"wuttu", "ဝတ္ထု", "stacked tha, u beside a stack"},
    {"thadda", "သဒ္ဒါ", "stacked da"},
    {"buddha", "ဗုဒ္ဓ", "stacked dha"},
    {"panna", "ပန္နက်", "short na over stacked na"},
    {"theippan", "သိပ္ပံ", "stacked pa"},
    {"kappha", "ကပ္ဖ", "stacked pha"},
    {"thabba", "သဗ္ဗ", "stacked ba"},
    {"kabba", "ကမ္ဘာ", "stacked bha"},
    {"dhamma", "ဓမ္မ", "stacked ma"},
    {"nyin", "ညဉ့်", "nya before asat (as letter u), dot below"},
    {"pittha", "ပိဿာ", "great sa"},
    {"u", "ဦး", "letter uu"},
    {"eit", "ဧည့်", "letter e, nnya, dot below"},
    {"mine", "မိုင်း", "i, u, asat, visarga"},
    {"pauk", "ပေါက်ကွဲ", "e, tall aa, wa, ai"},
    {"thanks", "ကျေးဇူးတင်ပါတယ်", "ya, e, uu"},
    {"saytin", "ဆက်တင်များ", "asat, ya, aa"},
    {"htwet", "ထွက်ရန်", "wa, asat"},
    {"myanmar", "မြန်မာ", "narrow ra"},
    {"digits", "၁၂၃၄၅၆၇၈၉၀", "digits"},
    {"pallin", "ပလ္လင်", "stacked la"},
    {"pyinsa", "ပဉ္စမ", "tailless nya over a stacked letter"},
    {"shay", "ရှေ့", "ra cut for ha, dot below beside ha"},
    {"twe", "တွေ့", "dot below after wa"},
    {"chyo2", "ချို့", "i over ya, dot below beside tall u"},
    {"pyi", "ပြီး", "narrow ra under ii"},
    {"hsanda", "ဆန္ဒ", "short na over stacked da"},
    {"shi", "ရှိ", "ra cut for ha, i"},
    {"yon", "ရုံး", "ra cut for u, anusvara"},
    {"dinga", "ဒင်္ဂါး", "kinzi over a tall aa"},
    {"pabi", "ပါပြီ", "tall aa before a medial ra"},
    {"pawbi", "ပေါ်ပြီ", "asat over a tall aa before a medial ra"},
    {"thadinpo", "သတင်းပို့ခြင်း", "lowered dot before a medial ra"},
    {"kyi", "ကျီး", "ii over ya"},
    {"kye", "ကျဲ", "ai over ya"},
    {"pyan", "ပျံ့", "anusvara over ya, dot below beside ya"},
    {"kyein", "ကျိံ", "i with anusvara over ya"},
    {"hnyun", "ညွှန်", "nnya without its tail over wa and ha"},
    {"hnyi", "ညှိ", "ha under nnya"},
    {"thattu", "သတ္တု", "stacked ta under a wide letter, u beside it"},
    {"kanlan", "ကန့်လန့်ဖြတ်", "dot and asat over na, with room for a medial ra after them"},
    {"twekyon", "တွေ့ကြုံ", "dot beside wa, with room for a medial ra after it"},
    {"hnabyi", "နှင့်ပြီ", "dot beside a short na over ha, then a medial ra"},
    {"kudotra", "ကု့်ကြ", "asat after a lowered dot, with room for a medial ra after it"},
    {"kyunok", "ကျွန်ုပ်", "u under na closed by an asat"},
};

// Test names show the word.
void PrintTo(const Word& word, std::ostream* out) {
    *out << word.unicode;
}

// One Unicode text drawn both ways and compared.
struct Comparison {
    std::u16string encoded;         // what the shaper wrote
    std::vector<char16_t> missing;  // codes the font lacks
    Picture ours{0, 0};
    Picture theirs{0, 0};   // moved to where it matches ours best
    int shift = 0;          // how far HarfBuzz's picture was moved (pixels)
    double width_ours = 0;  // pixels
    double width_theirs = 0;
    double difference = 0;
    double worst_em = 0;
};

Comparison Compare(FT_Face ours_face, FT_Face noto_face, std::u16string_view unicode) {
    Comparison c;
    c.encoded = Ventext::processText(unicode, Ventext::TEXT_UNICODE, true, false);
    const Layout ours = CodePointByCodePoint(ours_face, c.encoded, &c.missing);
    const Layout theirs = ShapedByHarfBuzz(noto_face, unicode);
    const int ascent = static_cast<int>(noto_face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-noto_face->size->metrics.descender >> 6);
    const int width =
        static_cast<int>(std::max(ours.advance, theirs.advance) >> 6) + 2 * kMargin + 2 * kMaxShift;
    const int height = ascent + descent + 2 * kMargin;
    c.width_ours = static_cast<double>(ours.advance) / 64.0;
    c.width_theirs = static_cast<double>(theirs.advance) / 64.0;
    Picture a(width, height), b(width, height);
    Draw(ours_face, ours, a, kMargin + ascent);
    Draw(noto_face, theirs, b, kMargin + ascent);

    // HarfBuzz's picture is moved sideways to where it matches ours best.
    const Picture blurred_a = Blurred(a), blurred_b = Blurred(b);
    c.difference = 2.0;
    for (int dx = -kMaxShift; dx <= kMaxShift; ++dx) {
        const double d = Difference(blurred_a, Shifted(blurred_b, dx));
        if (d < c.difference - 1e-9) {
            c.difference = d;
            c.shift = dx;
        }
    }
    c.worst_em = WorstStrip(blurred_a, Shifted(blurred_b, c.shift));
    c.theirs = Shifted(b, c.shift);
    c.ours = std::move(a);
    return c;
}

class MyanmarFontTest : public ::testing::TestWithParam<Word> {
  protected:
    static void SetUpTestSuite() {
        ours_ = OpenFace(kSourceDir / "assets/fonts/TavikMyanmar-Regular.ttf").release();
        noto_ = OpenFace(kNotoMyanmar).release();
        fs::create_directories(kArtefactDir);
    }
    static void TearDownTestSuite() {
        // Only a run of the whole table writes the sheets (ctest runs each word alone).
        if (sheet_.size() == std::size(kWords))
            WriteSheets("sheet", sheet_);
        sheet_.clear();
        FaceDeleter{}(ours_);
        FaceDeleter{}(noto_);
    }
    static void WriteSheets(const std::string& name,
                            const std::vector<std::pair<Picture, Picture>>& pictures) {
        constexpr std::size_t kRowsPerSheet = 12;
        for (std::size_t i = 0; i < pictures.size(); i += kRowsPerSheet) {
            const auto begin = pictures.begin() + static_cast<std::ptrdiff_t>(i);
            const std::vector<std::pair<Picture, Picture>> rows(
                begin,
                begin + static_cast<std::ptrdiff_t>(std::min(kRowsPerSheet, pictures.size() - i)));
            WriteSheet(kArtefactDir / (name + "_" + std::to_string(i / kRowsPerSheet + 1) + ".png"),
                       rows);
        }
    }
    static FT_Face ours_;
    static FT_Face noto_;
    static std::vector<std::pair<Picture, Picture>> sheet_;
};

FT_Face MyanmarFontTest::ours_ = nullptr;
FT_Face MyanmarFontTest::noto_ = nullptr;
std::vector<std::pair<Picture, Picture>> MyanmarFontTest::sheet_;

TEST_P(MyanmarFontTest, LooksLikeHarfBuzzWithNotoSansMyanmar) {
    ASSERT_NE(ours_, nullptr) << "assets/fonts/TavikMyanmar-Regular.ttf";
    ASSERT_NE(noto_, nullptr) << kNotoMyanmar;
    const Word& word = GetParam();
    const Comparison c = Compare(ours_, noto_, Quenlith::Ventext::Utf8ToUtf16(word.unicode));
    for (char16_t code : c.encoded)
        ASSERT_TRUE((code >= 0xE000 && code <= 0xE09F) || code == 0x200B) << int(code);
    EXPECT_TRUE(c.missing.empty()) << "the font lacks " << int(c.missing.front());

    const fs::path stem = kArtefactDir / word.name;
    WritePng(stem.string() + "_ours.png", c.ours, nullptr);
    WritePng(stem.string() + "_harfbuzz.png", c.theirs, nullptr);
    WritePng(stem.string() + "_overlay.png", c.ours, &c.theirs);
    sheet_.emplace_back(c.ours, c.theirs);
    std::printf("%-10s %s  difference %.3f, worst em %.3f (HarfBuzz moved %+d px)\n", word.name,
                word.unicode, c.difference, c.worst_em, c.shift);
    const std::string where = std::string(word.unicode) + " (" + word.shows + "): see " +
                              stem.string() + "_overlay.png (ours red, HarfBuzz blue)";
    EXPECT_LE(c.difference, kTolerance) << where;
    EXPECT_LE(c.worst_em, kEmTolerance) << where;
}

INSTANTIATE_TEST_SUITE_P(Words, MyanmarFontTest, ::testing::ValuesIn(kWords),
                         [](const ::testing::TestParamInfo<Word>& info) {
                             return std::string(info.param.name);
                         });

// Not run by default: draws every word of the application's text tables both ways and
// lists those past the tolerance (and at least the dozen worst), worst first, with
// their codes and sheets of them in the build folder, for a person to look at
// (--gtest_also_run_disabled_tests).
TEST_F(MyanmarFontTest, DISABLED_EveryWordOfTheTextTables) {
    ASSERT_NE(ours_, nullptr);
    struct Scored {
        std::string word;
        Comparison c;
    };
    std::vector<Scored> scored;
    std::vector<std::string> seen;
    for (const auto& text : Quenlith::Ventext::testing::TableTexts()) {
        std::string rest = text.text;
        for (std::size_t at; !rest.empty();
             rest = at == std::string::npos ? "" : rest.substr(at + 1)) {
            at = rest.find(' ');
            // The word's Myanmar letters only: Noto Sans Myanmar has no Latin letters,
            // digits or quotation marks for HarfBuzz to draw.
            std::u16string w16;
            for (char16_t ch : Quenlith::Ventext::Utf8ToUtf16(rest.substr(0, at)))
                if (ch >= 0x1000 && ch <= 0x109F)
                    w16.push_back(ch);
            const std::string w = Quenlith::Ventext::Utf16ToUtf8(w16);
            if (w.empty() || std::find(seen.begin(), seen.end(), w) != seen.end())
                continue;
            seen.push_back(w);
            scored.push_back({w, Compare(ours_, noto_, w16)});
        }
    }
    std::sort(scored.begin(), scored.end(),
              [](const Scored& x, const Scored& y) { return x.c.worst_em > y.c.worst_em; });
    // The sheets show every word past the tolerance, and at least the dozen worst.
    constexpr std::size_t kShownAtLeast = 12;
    std::vector<std::pair<Picture, Picture>> shown;
    std::size_t past = 0;
    for (const Scored& s : scored) {
        const bool over = s.c.difference > kTolerance || s.c.worst_em > kEmTolerance;
        past += over ? 1 : 0;
        if (!over && shown.size() >= kShownAtLeast)
            continue;
        shown.emplace_back(s.c.ours, s.c.theirs);
        std::printf("%s%s  difference %.3f, worst em %.3f, width %.1f (HarfBuzz %.1f) px: %s\n",
                    over ? "PAST " : "", s.word.c_str(), s.c.difference, s.c.worst_em,
                    s.c.width_ours, s.c.width_theirs,
                    Quenlith::Ventext::testing::CodePoints(s.c.encoded).c_str());
    }
    std::printf("%zu words, %zu past the tolerance\n", scored.size(), past);
    for (const auto& entry : fs::directory_iterator(kArtefactDir))  // an earlier run's
        if (entry.path().filename().string().rfind("tables_", 0) == 0)
            fs::remove(entry.path());
    WriteSheets("tables", shown);
    EXPECT_EQ(past, 0u) << "see " << (kArtefactDir / "tables_1.png").string();
}

// The window front end draws labels with SDL2_ttf, which shapes with HarfBuzz; on this
// font, which has no layout tables, that must be the same as drawing glyph by glyph.
TEST(MyanmarFont, SdlTtfDrawsItGlyphByGlyph) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const fs::path path = kSourceDir / "assets/fonts/TavikMyanmar-Regular.ttf";
    TTF_Font* sdl_font = TTF_OpenFont(path.c_str(), kPixelsPerEm);
    ASSERT_NE(sdl_font, nullptr) << TTF_GetError();
    TTF_SetFontHinting(sdl_font, TTF_HINTING_NONE);
    const Face face = OpenFace(path);
    ASSERT_NE(face, nullptr);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    const char* const words[] = {"ကျေးဇူးတင်ပါတယ်", "အန္တရာယ်များ", "သင်္ချိုင်း", "ပြွန် ၁၂၃ UXO"};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const char* unicode = words[i];
        const std::u16string encoded = Ventext::processText(Quenlith::Ventext::Utf8ToUtf16(unicode),
                                                            Ventext::TEXT_UNICODE, true, false);
        const Layout layout = CodePointByCodePoint(face.get(), encoded, nullptr);
        const int width = static_cast<int>(layout.advance >> 6) + 2 * kMargin + 2 * kMaxShift;
        const int height = ascent + descent + 2 * kMargin;
        Picture ours(width, height);
        Draw(face.get(), layout, ours, kMargin + ascent);

        SDL_Surface* drawn = TTF_RenderUTF8_Blended(
            sdl_font, Quenlith::Ventext::Utf16ToUtf8(encoded).c_str(), SDL_Color{0, 0, 0, 255});
        ASSERT_NE(drawn, nullptr) << TTF_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(drawn);
        ASSERT_NE(argb, nullptr);
        // SDL2_ttf puts the top of the line (the font's ascent) at the surface's top.
        Picture sdl(width, height);
        const int top = kMargin + ascent - TTF_FontAscent(sdl_font);
        for (int y = 0; y < argb->h; ++y)
            for (int x = 0; x < argb->w; ++x) {
                const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
                std::uint32_t pixel;
                std::memcpy(&pixel, row + 4 * x, 4);
                if (x + kMargin < width && y + top >= 0 && y + top < height)
                    sdl.at(x + kMargin, y + top) = static_cast<int>(pixel >> 24);
            }
        SDL_FreeSurface(argb);
        const Picture a = Blurred(ours), b = Blurred(sdl);
        double best = 2.0;
        for (int dx = -2; dx <= 2; ++dx)
            best = std::min(best, Difference(a, Shifted(b, dx)));
        EXPECT_LE(best, 0.05) << unicode;
        fs::create_directories(kArtefactDir);
        WritePng(kArtefactDir / ("sdl_ttf_" + std::to_string(i + 1) + ".png"), ours, &sdl);
    }
    TTF_CloseFont(sdl_font);
    TTF_Quit();
}

TEST(MyanmarFont, CarriesEveryCodeOfTheEncodingAndTheDigits) {
    const Face face = OpenFace(kSourceDir / "assets/fonts/TavikMyanmar-Regular.ttf");
    ASSERT_NE(face, nullptr);
    for (char32_t c = 0xE000; c <= 0xE09F; ++c)
        EXPECT_NE(FT_Get_Char_Index(face.get(), c), 0u) << std::hex << int(c);
    for (char32_t c = 0x1040; c <= 0x1049; ++c)
        EXPECT_EQ(FT_Get_Char_Index(face.get(), c), FT_Get_Char_Index(face.get(), c + 0xD000));
    for (char32_t c : {U' ', U'\u200B', U'\u200D', U'A', U'7', U'?'})
        EXPECT_NE(FT_Get_Char_Index(face.get(), c), 0u) << std::hex << int(c);
    // Zero-width marks and the syllable breaker's joiners take no room.
    for (char32_t c : {U'\u200B', U'\u200D'}) {
        FT_Load_Glyph(face.get(), FT_Get_Char_Index(face.get(), c), kLoadFlags);
        EXPECT_EQ(face->glyph->advance.x, 0) << std::hex << int(c);
    }
}

}  // namespace
