#include <gtest/gtest.h>

#include "server_core/ov_utility.h"
#include "tests/support/log_capture.h"

using Orvanta::JObject;
using Orvanta::OV_Utility;

TEST(OVUtility, ReadsAStringMember) {
    EXPECT_EQ(OV_Utility::ParseString(JObject::parse(R"({"a":"x"})"), "a", false), "x");
}
