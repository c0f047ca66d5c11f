/*
 * Builds a small scene holding one Localisation component, feeds it an app table and a platform
 * table, and checks the text that comes back for a key and a language. The fixture's Load sets the
 * tables and the default language on the component, then the scene starts and the tables are read.
 * The chosen language is shared through PlayerProfile, so a name stored before Load decides what
 * the scene starts with. Start-up broadcasts come after a delay, so tests that count them run the
 * driver past it first.
 */
#include "shell/state/localisation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/event_bus.h"
#include "engine/ui/headless_driver.h"
#include "myanmar_text/ventext.h"
#include "server_core/ov_extensions.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "shell/state/global_variables.h"
#include "shell/state/language.h"
#include "shell/state/player_profile.h"
#include "tests/support/deep_json.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

using namespace shell;

namespace {

// Apart from the first, the rows are edge cases: no KC column, an empty text, a number as the id,
// and no id at all.
const char* kAppTable = R"({"Sheet1":[
  {"ID":"ID_Warning","EN":"Warning","UNICODE":"သတိပေးချက်","MY":"zg","KC":"kc","KY":"ky",
   "SH":"sh","TA":"ta"},
  {"ID":"ID_NoKachin","EN":"Hello","UNICODE":"မင်္ဂလာပါ"},
  {"ID":"ID_Empty","EN":""},
  {"ID":42,"EN":"number id"},
  {"EN":"no id"}
]})";
// ID_Warning is here as well as in the app table, to show which of the two wins. The {0} in
// ID_HourAgo is where the number of hours goes.
const char* kPlatformTable = R"({"Sheet1":[
  {"ID":"ID_Warning","EN":"Platform warning"},
  {"ID":"ID_JustNow","EN":"Just now"},
  {"ID":"ID_HourAgo","EN":"{0} hr ago","UNICODE":"လွန်ခဲ့သော {0} နာရီက"}
]})";

// Members are destroyed in reverse order, so the subscription goes first, while the driver, the
// log and the data folder still exist.
struct Texts : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    Localisation* localisation = nullptr;
    int broadcasts = 0;
    engine::Subscription subscription;

    // May be called again within a test. Passing std::nullopt stands for an asset that was not
    // assigned.
    void Load(ELanguage defaultLanguage = ELanguage::English,
              std::optional<std::string> app = kAppTable,
              std::optional<std::string> platform = kPlatformTable) {
        // A true adds 1 and a false adds 100, so a count of exactly 1 proves a single broadcast
        // that carried true.
        subscription = engine::Subscription(engine::EventBus::AddListener<bool>(
            "OnLanguageChanged", [this](bool value) { broadcasts += value ? 1 : 100; }));
        // The parameters are captured by copy because the registered builder can outlive this
        // call.
        driver.RegisterScene("Menu", [=, this](engine::Scene&) {
            localisation = engine::GameObject::Create("Localisation")->AddComponent<Localisation>();
            localisation->LanguageConfig = app;
            localisation->OrvantaConfig = platform;
            localisation->defaultLanguage = defaultLanguage;
        });
        driver.LoadScene("Menu");
    }
};

TEST_F(Texts, TheFirstDefinitionOfATextIdWinsAcrossBothTables) {
    Load();
    EXPECT_EQ(localisation->GetText("ID_Warning"), "Warning");
    // Exactly one line: the platform row is reported as the duplicate, and no other row with this
    // id is.
    EXPECT_EQ(log.Count("ID_Warning already in the list"), 1u);
    EXPECT_EQ(localisation->GetText("ID_JustNow"), "Just now");
}

TEST_F(Texts, EachLanguageReadsItsColumnAndTaAngReadsTheShapedMyanmarColumn) {
    Load();
    // The expected text comes from the shaper itself, so the test checks which column is read and
    // that it is shaped, not the shaping rules. The inequality below makes sure that raw text
    // could not pass as shaped.
    const std::string shaped = Quenlith::Ventext::Ventext::processText(
        std::string_view("သတိပေးချက်"), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
    EXPECT_NE(shaped, "သတိပေးချက်");
    const struct {
        ELanguage language;
        std::string text;
    } cases[] = {
        {ELanguage::English, "Warning"},   {ELanguage::Myanmar, shaped},
        {ELanguage::Myanmar_Zawgyi, "zg"}, {ELanguage::Kachin, "kc"},
        {ELanguage::Karen, "ky"},          {ELanguage::Shan, "sh"},
        {ELanguage::TaAng, shaped},        {static_cast<ELanguage>(99), "ID_Warning"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localisation->GetText("ID_Warning", c.language), c.text)
            << static_cast<int>(c.language);
    // A known id with a missing or empty column gives an empty string, with no fallback to
    // English. Only an unknown id is echoed back.
    EXPECT_EQ(localisation->GetText("ID_NoKachin", ELanguage::Kachin), "");
    EXPECT_EQ(localisation->GetText("ID_Empty"), "");
    EXPECT_EQ(localisation->GetText("ID_Unknown"), "ID_Unknown");
    EXPECT_EQ(localisation->GetText("42"), "number id");
}

TEST_F(Texts, RowsWithoutAnIdAndTablesThatAreMissingOrBrokenAreLoggedAndSkipped) {
    // The app table is absent and the platform table does not parse, so each of the two failures
    // leaves its own log line.
    Load(ELanguage::English, std::nullopt, "{broken");
    EXPECT_TRUE(log.Contains("TextAsset Doesn't exist"));
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_TRUE(localisation->stringIDMap.empty());
}

TEST_F(Texts, ATableNested100000DeepIsRefusedAndTheOtherTableStillLoads) {
    // Only the app table is replaced; the platform table keeps its default and must still be read
    // after the refusal.
    Load(ELanguage::English, tavik_test::DeepMember("Sheet1"));
    EXPECT_TRUE(log.Contains("refused a text table: its JSON is nested deeper than 256 levels"));
    EXPECT_EQ(localisation->GetText("ID_JustNow"), "Just now");
}

TEST_F(Texts, AFirstStartStoresTheDefaultLanguageAndBroadcastsOnce0point2SecondsLater) {
    Load(ELanguage::Myanmar);
    EXPECT_EQ(PlayerProfile::Language(), "Myanmar");
    EXPECT_EQ(localisation->Language(), ELanguage::Myanmar);
    // 0.15 s falls before the 0.2 s delay and the total of 0.25 s after it.
    driver.RunFor(0.15);
    EXPECT_EQ(broadcasts, 0);
    driver.RunFor(0.1);
    EXPECT_EQ(broadcasts, 1);
}

TEST_F(Texts, AStoredNameOutsideTheSixLanguagesMakesTheLanguageEnglish) {
    // The scene default is Myanmar here, so getting English shows that a bad stored name does not
    // fall back to that default. Myanmar_Zawgyi is a real enum value but is still not accepted as
    // a stored name.
    for (const char* stored : {"Myanmar_Zawgyi", "None", "Klingon"}) {
        PlayerProfile::Language(stored);
        Load(ELanguage::Myanmar);
        EXPECT_EQ(localisation->Language(), ELanguage::English) << stored;
        // The language is already English after the load; the stored name is compared once the
        // start delay has passed.
        driver.RunFor(0.25);
        EXPECT_EQ(PlayerProfile::Language(), "English") << stored;
    }
    PlayerProfile::Language("TaAng");
    Load();
    EXPECT_EQ(localisation->Language(), ELanguage::TaAng);
}

TEST_F(Texts, ChangingTheLanguageStoresItAndBroadcastsTrue) {
    Load(ELanguage::Myanmar);
    // Lets the start-up broadcast go by, so that the count below holds only the one from
    // ChangeLanguage.
    driver.RunFor(0.3);
    broadcasts = 0;
    localisation->ChangeLanguage(ELanguage::English);
    EXPECT_EQ(PlayerProfile::Language(), "English");
    EXPECT_EQ(broadcasts, 1);
    EXPECT_EQ(Localisation::instance(), localisation);
}

TEST_F(Texts, TheServerClientsTimeAgoTextsComeFromHereWithMyanmarDigitsInMyanmar) {
    Load(ELanguage::Myanmar);
    const Orvanta::DateTime now = Orvanta::OV_Utility::Now();
    std::string shaped = Quenlith::Ventext::Ventext::processText(
        std::string_view("လွန်ခဲ့သော {0} နာရီက"), Quenlith::Ventext::Ventext::TEXT_UNICODE, true, false);
    // The number goes in after shaping, with its digits converted one by one: 12 becomes U+1041
    // U+1042.
    shaped.replace(shaped.find("{0}"), 3, "\u1041\u1042");
    EXPECT_EQ(Orvanta::OV_Extensions::toPrettyDate(now - std::chrono::hours(12), false, now),
              shaped);
    localisation->ChangeLanguage(ELanguage::English);
    EXPECT_EQ(Orvanta::OV_Extensions::toPrettyDate(now - std::chrono::hours(12), false, now),
              "12 hr ago");
}

TEST(ConvertToZawgyi, TurnsAsciiDigitsIntoMyanmarDigitsUnlessTheLegacyFontIsOn) {
    EXPECT_EQ(GlobalVariables::ConvertToZawgyi("a1 2b"), "a\u1041 \u1042b");
    GlobalVariables::bUseWinMyanmarFont = true;
    EXPECT_EQ(GlobalVariables::ConvertToZawgyi("a1 2b"), "a1 2b");
    // The flag is global and would change the digits in later tests if left on.
    GlobalVariables::bUseWinMyanmarFont = false;
}

TEST_F(Texts, ANumberShownHasMyanmarDigitsInMyanmarAndAsciiDigitsInEveryOtherLanguage) {
    Load();
    const struct {
        ELanguage language;
        const char* shown;
    } cases[] = {{ELanguage::Myanmar, "\u1040/\u1047 \u1041\u1043 x\u1049 \u1045\u1040%"},
                 {ELanguage::English, "0/7 13 x9 50%"},
                 {ELanguage::Myanmar_Zawgyi, "0/7 13 x9 50%"},
                 {ELanguage::Kachin, "0/7 13 x9 50%"},
                 {ELanguage::Shan, "0/7 13 x9 50%"}};
    for (const auto& c : cases) {
        // The scene still has the language of the round before, so this shows that the argument
        // wins over it.
        EXPECT_EQ(ShownDigits("0/7 13 x9 50%", c.language), c.shown) << ToString(c.language);
        // Without a language: the scene's.
        localisation->ChangeLanguage(c.language);
        EXPECT_EQ(ShownDigits("0/7 13 x9 50%"), c.shown) << ToString(c.language);
    }
}

TEST(LanguageTextRow, ATableRowGivesOnlyItsTextColumnsAndAJsonRowEveryColumnsText) {
    tavik_test::LogCapture log;
    // KC holds a number and TA an escaped character, the two values that the two SetData overloads
    // treat differently; SH is left out.
    const Orvanta::Table table{{"EN", "Mine"}, {"UNICODE", "mm"}, {"KC", 5}, {"TA", "a&#x0040;b"}};
    LanguageText fromTable;
    fromTable.SetData(table);
    LanguageText fromJson;
    fromJson.SetData(Orvanta::mini_json::ToDocument(table));
    EXPECT_EQ(fromTable.English, "Mine");
    EXPECT_EQ(fromJson.English, "Mine");
    EXPECT_EQ(fromTable.Myanmar, "mm");
    EXPECT_EQ(fromTable.Kachin, "");
    // From a table, the number 5 is logged and read as empty; from JSON it becomes the text "5".
    EXPECT_TRUE(log.Contains("Invalid type string and parse with : integer"));
    EXPECT_EQ(fromJson.Kachin, "5");
    // The table path decodes &#x0040; to @, while the JSON path keeps the escape as written.
    EXPECT_EQ(fromTable.TaAng, "a@b");
    EXPECT_EQ(fromJson.TaAng, "a&#x0040;b");
    EXPECT_EQ(fromTable.Shan, "");
    EXPECT_EQ(fromJson.Shan, "");
}

TEST(GlobalApplication, IsAnEmptyRecordBeforeAnyBundleIsRead) {
    ASSERT_NE(GlobalVariables::application.get(), nullptr);
    EXPECT_EQ(GlobalVariables::application->app_id, "");
    EXPECT_EQ(GlobalVariables::application->BundleCode(), 0);
    EXPECT_TRUE(GlobalVariables::application->store_links.empty());
}

TEST(LocalisationAccessor, YieldsNothingWithoutLoggingWhenTheSceneHasNone) {
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    driver.RegisterScene("Empty", [](engine::Scene&) {});
    driver.LoadScene("Empty");
    EXPECT_EQ(Localisation::instance(), nullptr);
    EXPECT_EQ(ShownDigits("0/7"), "0/7");  // numbers shown keep the ASCII digits
    // Both calls above ran without a Localisation, so an empty log shows that neither complains
    // about it.
    EXPECT_TRUE(engine::Log::Captured().empty());
}

}  // namespace
