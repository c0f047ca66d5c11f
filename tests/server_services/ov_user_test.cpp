/*
 * Stores each of the eight mixes of user, player and access token in a fresh data folder and
 * expects a login for the full set alone.
 */
#include "server_services/ov_user.h"

#include <gtest/gtest.h>

#include "server_core/ov_profile.h"
#include "tests/support/temp_data_folder.h"

namespace {

TEST(OVUserLoggedIn, NeedsTheStoredUserPlayerAndAccessTokenAllThree) {
    // Bits 0, 1 and 2 stand for user, player and token, so 7 is the full set.
    for (int mask = 0; mask < 8; ++mask) {
        tavik_test::TempDataFolder folder;
        if (mask & 1)
            Orvanta::OV_Profile::SetUser(R"({"id":"u"})");
        if (mask & 2)
            Orvanta::OV_Profile::SetPlayer(R"({"id":"p"})");
        if (mask & 4)
            Orvanta::OV_Profile::SetAccessToken("token");
        EXPECT_EQ(Orvanta::OV_User::LoggedIn(), mask == 7) << mask;
    }
}

}  // namespace
