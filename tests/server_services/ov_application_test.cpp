#include "server_services/ov_application.h"

#include <gtest/gtest.h>

#include "server_core/ov_utility.h"
#include "tests/support/temp_data_folder.h"

namespace {

using Orvanta::JObject;
using Orvanta::OV_Application;

TEST(ApplicationRecord, ReadsItsMembersAndCopiesTheAndroidBundleCode) {
    tavik_test::TempDataFolder folder;
    const OV_Application app(JObject::parse(R"({
        "_id": {"$oid": "a1"}, "app_id": "id-1", "app_key": "k", "app_secret": "s",
        "content_key": "c", "orientation": "portrait", "banker_player_id": "b",
        "bundle_code_android": 12, "bundle_code_ios": 7, "clan_creation_fees": 3000,
        "store_links": {"playstore": "https://play.example/app"},
        "desc_short": {"en": "short"}, "released_date": "2024-01-02T03:04:05Z"})"));
    EXPECT_EQ(app.my_id, "a1");
    EXPECT_EQ(app.app_id, "id-1");
    EXPECT_EQ(app.app_secret, "s");
    // The JSON has no bundle_code member: the 12 comes from bundle_code_android, and BundleCode()
    // gives the same number. The iOS code 7 stays in its own field.
    EXPECT_EQ(app.bundle_code, 12);
    EXPECT_EQ(app.BundleCode(), 12);
    EXPECT_EQ(app.bundle_code_ios, 7);
    EXPECT_EQ(app.clan_creation_fees, 3000);
    EXPECT_EQ(app.store_links[Orvanta::StoreLinks::Playstore], "https://play.example/app");
    EXPECT_EQ(app.desc_short["en"], "short");
    EXPECT_EQ(app.released_date, Orvanta::OV_Utility::ParseDateFromString("2024-01-02T03:04:05Z"));
}

TEST(ApplicationRecord, MissingOrMistypedMembersReadAsEmpty) {
    tavik_test::TempDataFolder folder;
    const OV_Application app(JObject::parse(R"({"store_links": "none", "desc_long": [1]})"));
    EXPECT_EQ(app.bundle_code, 0);
    EXPECT_EQ(app.BundleCode(), 0);
    // store_links arrives as a string and desc_long as an array, yet both read as empty objects
    // instead of keeping the wrong type or failing.
    EXPECT_TRUE(app.store_links.is_object() && app.store_links.empty());
    EXPECT_TRUE(app.desc_long.is_object() && app.desc_long.empty());
    EXPECT_EQ(app.app_key, "");
}

}  // namespace
