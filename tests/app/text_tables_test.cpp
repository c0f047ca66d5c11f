// The shipped text tables: what the code asks for by id is there, in both languages.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "app/application.h"
#include "server_core/ov_utility.h"

namespace {

// Indexes a table's rows by their ID. Parsing is told not to throw, so an absent table or
// malformed JSON gives a discarded value instead of an exception. When two rows share an ID the
// later one replaces the earlier, so callers see one row for each id.
std::map<std::string, Orvanta::JObject> Rows(const std::optional<std::string>& table) {
    std::map<std::string, Orvanta::JObject> rows;
    const auto parsed = Orvanta::JObject::parse(table.value_or(""), nullptr, false);
    for (const auto& row : Orvanta::OV_Utility::ParseArray(parsed, "Sheet1", 0))
        rows[Orvanta::OV_Utility::ParseString(row, "ID", false)] = row;
    return rows;
}

TEST(ShippedTexts, EveryRowHasEnglishAndMyanmar) {
    const app::TextTables tables = app::LoadTextTables(app::FindAssets(std::nullopt));
    for (const auto* table : {&tables.application, &tables.platform}) {
        const auto rows = Rows(*table);
        // Without this a table that yields no rows would pass, as the loop below would have
        // nothing to check.
        EXPECT_FALSE(rows.empty());
        for (const auto& [id, row] : rows) {
            EXPECT_NE(Orvanta::OV_Utility::ParseString(row, "EN", false), "") << id;
            EXPECT_NE(Orvanta::OV_Utility::ParseString(row, "UNICODE", false), "") << id;
        }
    }
}

TEST(ShippedTexts, TheServerClientsTextsAreThereWithAPlaceForTheirNumber) {
    const auto rows = Rows(app::LoadTextTables(app::FindAssets(std::nullopt)).platform);
    const struct {
        const char* id;
        bool takesNumber;
    } texts[] = {
        {"ID_BannedMessage", false}, {"ID_Yesterday", false}, {"ID_JustNow", false},
        {"ID_MinuteAgo", true},      {"ID_HourAgo", true},    {"ID_DayAgo", true},
        {"ID_OneWeekAgo", false},    {"ID_WeekAgo", true},    {"ID_MonthAgo", true},
        {"ID_OneYearAgo", false},    {"ID_YearAgo", true},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.id);
        // Stops the test at the first missing id, since rows.at below would throw for it.
        ASSERT_TRUE(rows.contains(text.id));
        for (const char* column : {"EN", "UNICODE"}) {
            const std::string value =
                Orvanta::OV_Utility::ParseString(rows.at(text.id), column, false);
            // Compares both ways: ID_WeekAgo fails without "{0}" in either language, and
            // ID_OneWeekAgo fails with it.
            EXPECT_EQ(value.find("{0}") != std::string::npos, text.takesNumber) << column;
        }
    }
}

}  // namespace
