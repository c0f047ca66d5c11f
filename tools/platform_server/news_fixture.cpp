/*
 * Builds a fixed list of news articles from a table of bilingual rows and draws a small picture
 * for an article number. Each article's id, slug, dates, author and picture name are derived from
 * its row's position, and the list is built once and then shared. The pictures do not use the
 * list: their pixels come from the index alone. No clock or random source is read, so tests can
 * compare against known values.
 */
#include "tools/platform_server/news_fixture.h"

#include <cstdint>
#include <cstdio>

#include "engine/platform/png_image.h"

namespace tavik::platform_server {

namespace {

// The rows are filled by position, so the order of these fields must match the table: title then
// description, English before Myanmar in both. All four have the same type, so the compiler would
// not notice a swap.
struct Row {
    const char* titleEn;
    const char* titleMm;
    const char* descriptionEn;
    const char* descriptionMm;
};

// Titles and descriptions in English and in Unicode Myanmar.
const Row kRows[] = {
    {"Mine awareness week begins", "မိုင်းအန္တရာယ် သိရှိရေး အပတ်စဉ် စတင်ပြီ",
     "Schools across the region hold lessons on recognising landmines.",
     "ဒေသတွင်းရှိ ကျောင်းများတွင် မြေမြှုပ်မိုင်းများကို မှတ်သိရန် သင်ခန်းစာများ ပြုလုပ်သည်။"},
    {"Never touch an unknown object", "မသိသော ပစ္စည်းကို ဘယ်တော့မှ မကိုင်ပါနှင့်",
     "If you find something strange, stay away and tell an adult.",
     "ထူးဆန်းသော ပစ္စည်းတစ်ခု တွေ့ပါက ဝေးဝေးနေပြီး လူကြီးကို ပြောပါ။"},
    {"Village volunteers trained", "ရွာ စေတနာ့ဝန်ထမ်းများ သင်တန်းတက်ရောက်",
     "Thirty volunteers learned how to report explosive items safely.",
     "စေတနာ့ဝန်ထမ်း သုံးဆယ်ဦးသည် ပေါက်ကွဲစေတတ်သော ပစ္စည်းများကို ဘေးကင်းစွာ သတင်းပို့နည်း သင်ယူခဲ့ကြသည်။"},
    {"Safe paths to school", "ကျောင်းသို့ ဘေးကင်းသော လမ်းများ",
     "Use the paths that people walk every day.", "လူတို့ နေ့စဉ် လျှောက်သွားသော လမ်းများကိုသာ အသုံးပြုပါ။"},
    {"Warning signs explained", "သတိပေး အမှတ်အသားများ ရှင်းလင်းချက်",
     "Red signs and crossed sticks mean danger: do not enter.",
     "အနီရောင် ဆိုင်းဘုတ်များနှင့် ကြက်ခြေခတ် တုတ်များသည် အန္တရာယ်ကို ပြသည်။ မဝင်ပါနှင့်။"},
    {"Unexploded ordnance found near river", "မြစ်အနီးတွင် မပေါက်ကွဲသေးသော ကျည်ဆံ တွေ့ရှိ",
     "Farmers reported the item and the area was marked.",
     "လယ်သမားများက သတင်းပို့ခဲ့ပြီး ထိုနေရာကို အမှတ်အသား ပြုလုပ်ခဲ့သည်။"},
    {"Teachers join the safety programme", "ဆရာ ဆရာမများ လုံခြုံရေး အစီအစဉ်တွင် ပါဝင်",
     "Teachers will share the lessons with their classes.",
     "ဆရာ ဆရာမများသည် သင်ခန်းစာများကို သူတို့၏ အတန်းများနှင့် မျှဝေမည်။"},
    {"How to report a dangerous item", "အန္တရာယ်ရှိသော ပစ္စည်းကို သတင်းပို့နည်း",
     "Remember the place, mark it from a distance and tell the village leader.",
     "နေရာကို မှတ်ထားပါ၊ အဝေးမှ အမှတ်အသားပြုပြီး ရွာအုပ်ချုပ်ရေးမှူးကို ပြောပါ။"},
    {"Families learn together", "မိသားစုများ အတူတကွ သင်ယူကြ",
     "Parents and children watched the lesson videos at the community hall.",
     "မိဘများနှင့် ကလေးများသည် ရပ်ရွာ ခန်းမတွင် သင်ခန်းစာ ဗီဒီယိုများကို ကြည့်ရှုခဲ့ကြသည်။"},
    {"Fields cleared for planting", "စိုက်ပျိုးရန် လယ်ကွင်းများ ရှင်းလင်းပြီး",
     "Clearance teams finished work on three fields this month.",
     "ရှင်းလင်းရေး အဖွဲ့များသည် ဤလတွင် လယ်ကွင်း သုံးခုကို ရှင်းလင်းပြီးစီးခဲ့သည်။"},
    {"Health workers visit the district", "ကျန်းမာရေး ဝန်ထမ်းများ ခရိုင်သို့ လာရောက်",
     "First aid training was given at the clinic.", "ဆေးခန်းတွင် ရှေးဦးသူနာပြု သင်တန်း ပေးခဲ့သည်။"},
    {"Stay on known roads", "သိပြီးသော လမ်းများပေါ်တွင်သာ နေပါ",
     "Do not take shortcuts through forests or empty fields.",
     "တောအုပ်များ သို့မဟုတ် လွတ်နေသော လယ်ကွင်းများကို ဖြတ်၍ လမ်းတိုမလိုက်ပါနှင့်။"},
    {"New lesson videos released", "သင်ခန်းစာ ဗီဒီယို အသစ်များ ထွက်ရှိ",
     "Four new videos teach what to do near explosive items.",
     "ဗီဒီယို အသစ် လေးခုက ပေါက်ကွဲစေတတ်သော ပစ္စည်းများ အနီးတွင် ဘာလုပ်ရမည်ကို သင်ပေးသည်။"},
    {"Children's drawing contest", "ကလေးများ၏ ပန်းချီ ပြိုင်ပွဲ",
     "Pupils drew posters about staying safe.",
     "ကျောင်းသားများသည် ဘေးကင်းစွာ နေထိုင်ရေးဆိုင်ရာ ပိုစတာများကို ရေးဆွဲခဲ့ကြသည်။"},
    {"Do not collect scrap metal", "သံအပိုင်းအစများ မကောက်ပါနှင့်", "Old metal objects can still explode.",
     "သံဟောင်း ပစ္စည်းများသည် ယခုထိ ပေါက်ကွဲနိုင်သေးသည်။"},
    {"Community meeting on safety", "လုံခြုံရေးဆိုင်ရာ ရပ်ရွာ အစည်းအဝေး",
     "Leaders agreed on a plan to mark dangerous areas.",
     "ခေါင်းဆောင်များသည် အန္တရာယ်ရှိသော နေရာများကို အမှတ်အသားပြုရန် အစီအစဉ်ကို သဘောတူခဲ့ကြသည်။"},
    {"Radio programme on mine risk", "မိုင်းအန္တရာယ်ဆိုင်ရာ ရေဒီယို အစီအစဉ်",
     "Listen every Friday evening for safety tips.",
     "လုံခြုံရေး အကြံပြုချက်များအတွက် သောကြာနေ့ ညနေတိုင်း နားထောင်ပါ။"},
    {"Market day information stall", "ဈေးနေ့ သတင်းအချက်အလက် ဆိုင်ခန်း",
     "Volunteers answered questions from hundreds of visitors.",
     "စေတနာ့ဝန်ထမ်းများသည် ဧည့်သည် ရာပေါင်းများစွာ၏ မေးခွန်းများကို ဖြေကြားခဲ့ကြသည်။"},
    {"What an IED can look like", "လက်လုပ်ဗုံး ဘယ်လို ပုံစံ ရှိနိုင်သလဲ",
     "Improvised devices can be hidden in bags, boxes or bottles.",
     "လက်လုပ် ပေါက်ကွဲစေတတ်သော ပစ္စည်းများကို အိတ်၊ သေတ္တာ သို့မဟုတ် ပုလင်းများထဲတွင် ဝှက်ထားနိုင်သည်။"},
    {"Mark the place and walk back", "နေရာကို မှတ်ပြီး နောက်သို့ ပြန်လျှောက်ပါ",
     "Walk back the same way you came.", "သင် လာခဲ့သော လမ်းအတိုင်း ပြန်လျှောက်ပါ။"},
    {"Animals and mines", "တိရစ္ဆာန်များနှင့် မိုင်းများ", "Keep cattle away from marked areas.",
     "နွားများကို အမှတ်အသားပြုထားသော နေရာများမှ ဝေးဝေး ထားပါ။"},
    {"Survivors share their stories", "အသက်ရှင်ကျန်သူများ ၎င်းတို့၏ ဇာတ်လမ်းများကို မျှဝေ",
     "Their message: never pick up unknown objects.",
     "၎င်းတို့၏ သတင်းစကား - မသိသော ပစ္စည်းများကို ဘယ်တော့မှ မကောက်ပါနှင့်။"},
    {"Rainy season warning", "မိုးရာသီ သတိပေးချက်", "Floods can move mines to new places.",
     "ရေကြီးခြင်းသည် မိုင်းများကို နေရာသစ်များသို့ ရွေ့စေနိုင်သည်။"},
    {"Monks support the campaign", "ဘုန်းတော်ကြီးများ လှုပ်ရှားမှုကို ထောက်ခံ",
     "Monasteries will host evening lessons.", "ဘုန်းတော်ကြီးကျောင်းများတွင် ညနေပိုင်း သင်ခန်းစာများ ကျင်းပမည်။"},
    {"Thank you to all volunteers", "စေတနာ့ဝန်ထမ်း အားလုံးကို ကျေးဇူးတင်ပါသည်",
     "This year more than ten thousand people learned the lessons.",
     "ယခုနှစ်တွင် လူပေါင်း တစ်သောင်းကျော် သင်ခန်းစာများကို သင်ယူခဲ့ကြသည်။"},
};

// The two author lists run in parallel: the same place in both is the same person. Build picks
// from them with `i % 3`, so a name added to one needs its partner in the other and a new divisor
// there.
const char* kAuthorsEn[] = {"Naw Htoo", "Ko Min", "Daw Hla"};
const char* kAuthorsMm[] = {"နော်ထူး", "ကိုမင်း", "ဒေါ်လှ"};

std::string DateOf(int dayOfDecember, int hour) {
    // Day 0 is 30 November; earlier days run back into November.
    int month = 12, day = dayOfDecember;
    // Day 0 becomes 30 November and day -29 becomes 1 November, the earliest day this can express;
    // anything below would give a day of zero or less.
    if (day <= 0) {
        month = 11;
        day += 30;
    }
    char text[32];
    // The text is 20 characters for the days and hours passed here, for example
    // "2026-12-26T09:00:00Z", well within the buffer.
    std::snprintf(text, sizeof text, "2026-%02d-%02dT%02d:00:00Z", month, day, hour);
    return text;
}

std::vector<NewsArticle> Build() {
    std::vector<NewsArticle> articles;
    // Taken from the table itself, so a new row becomes an article with no other change. Rows
    // added at the end leave the ids and dates of the earlier ones as they are; a row put in the
    // middle shifts all those after it.
    const size_t count = sizeof kRows / sizeof kRows[0];
    for (size_t i = 0; i < count; ++i) {
        const Row& row = kRows[i];
        NewsArticle article;
        char id[32];
        // Sixteen fixed digits and eight counted ones make the 24 of an id. The counter starts at
        // 1 and is hexadecimal, so the tenth article ends in 0000000a and the twenty-fifth in
        // 00000019, while slugs and picture names count in decimal.
        std::snprintf(id, sizeof id, "64b7f0c2a1d3e4f5%08zx", i + 1);
        article.id = id;
        article.slug = "news-" + std::to_string(i + 1);
        article.titleEn = row.titleEn;
        article.titleMm = row.titleMm;
        article.descriptionEn = row.descriptionEn;
        article.descriptionMm = row.descriptionMm;
        // The names rotate: articles 1, 4 and 7 share the first author. The article at
        // kAuthorWithoutMyanmarName first gets a name from here and then has it replaced below.
        article.authorEn = kAuthorsEn[i % 3];
        article.authorMm = kAuthorsMm[i % 3];
        // One article's author has no Myanmar name.
        if (i == kAuthorWithoutMyanmarName) {
            // Both fields must change together; clearing only the Myanmar name would leave a
            // regular author who has one in other articles.
            article.authorEn = "Guest writer";
            article.authorMm.clear();
        }
        // Article 1 is the newest; one a day before that.
        const int day = 26 - static_cast<int>(i);
        article.postedAt = DateOf(day, 9);
        // Two hours before posting on the same day, so an article is never posted before it was
        // created.
        article.createdAt = DateOf(day, 7);
        // File names count from 1 while NewsPicturePng counts from 0: "1.png" belongs to index 0.
        article.picture = std::to_string(i + 1) + ".png";
        articles.push_back(std::move(article));
    }
    return articles;
}

}  // namespace

const std::vector<NewsArticle>& NewsArticles() {
    // Built on the first call; the language makes this initialisation happen once even when
    // several threads arrive together. The list is const afterwards, so the returned reference can
    // be read from any of them without a lock.
    static const std::vector<NewsArticle> articles = Build();
    return articles;
}

std::string NewsPicturePng(size_t index) {
    // A 64 x 48 picture: a colour gradient of the article's own hue with a fixed
    // speckle, so it compresses to a few kilobytes, never under 1000 bytes.
    engine::PngImage picture;
    picture.width = 64;
    picture.height = 48;
    // Four bytes a pixel in the order red, green, blue, alpha: 64 * 48 * 4 = 12288 bytes.
    picture.pixels.resize(picture.width * picture.height * 4);
    // Mixing in the index gives each article its own speckle. The product is cut to 32 bits on
    // purpose; unsigned arithmetic wraps without error.
    uint32_t noise = 2166136261u ^ static_cast<uint32_t>(index * 16777619u);
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            // Each step depends on the one before and runs on across rows, so changing the loop
            // order or the size changes the picture.
            noise = noise * 1664525u + 1013904223u;
            uint8_t* p = &picture.pixels[(y * picture.width + x) * 4];
            // The mask lets the gradient wrap: for index 1 and x = 63, 252 + 40 = 292 becomes 36.
            // The article's index shifts red and green by different steps, which sets the pictures
            // apart.
            p[0] = static_cast<uint8_t>((x * 4 + index * 40) & 0xff);
            p[1] = static_cast<uint8_t>((y * 5 + index * 70) & 0xff);
            // Uses the high bits, which vary better than the low ones in a generator of this kind,
            // and keeps blue between 0 and 63 so that the speckle stays faint.
            p[2] = static_cast<uint8_t>((noise >> 24) & 0x3f);
            p[3] = 255;
        }
    }
    return picture.EncodePng();
}

}  // namespace tavik::platform_server
