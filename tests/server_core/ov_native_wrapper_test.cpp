#include "server_core/ov_native_wrapper.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "server_core/ov_config.h"
#include "tests/support/fake_java_host.h"
#include "tests/support/log_capture.h"

using Orvanta::AndroidJavaHost;
using Orvanta::OV_Config;
using Orvanta::OV_NativeWrapper;

using tavik_test::FakeJavaHost;
using tavik_test::WithHost;

TEST(OvNativeWrapper, OffAndroidEveryCallAnswersItsDefault) {
    tavik_test::LogCapture log;
    engine::Engine engine;
    // These three values differ from the defaults the next test expects (1.0 and "1.0"), so a
    // match below shows that the answer was read from this component.
    OV_Config* config = engine::GameObject::Create("OV_Config")->AddComponent<OV_Config>();
    config->curBundleVersion = 7.9;
    config->curVersion = "2.3";
    config->locale = "th";
    // An ASSERT, because the expectations after it only hold off Android and would mislead if the
    // test went on.
    ASSERT_FALSE(OV_NativeWrapper::IsAndroid());

    EXPECT_DOUBLE_EQ(OV_NativeWrapper::GetCurAppBundleVersion(), 7.9);
    EXPECT_EQ(OV_NativeWrapper::GetCurAppVersion(), "2.3");
    EXPECT_EQ(OV_NativeWrapper::BundleID(), "1.0");
    // This one stays "mm" although the locale is "th"; GetNetworkCountryISO and SimCountryISO
    // below follow the locale instead.
    EXPECT_EQ(OV_NativeWrapper::NetworkCountryISO(), "mm");
    EXPECT_EQ(OV_NativeWrapper::GetPermissionStatus("android.permission.READ_PHONE_STATE"), 0);
    EXPECT_EQ(OV_NativeWrapper::RequestPermissions({"a", "b"}), 0);
    EXPECT_FALSE(OV_NativeWrapper::ShouldShowRequestPermissionRationale("x"));
    EXPECT_EQ(OV_NativeWrapper::RequestPermission("x"), 0);
    EXPECT_EQ(OV_NativeWrapper::CheckSelfPermission(), 0);
    EXPECT_FALSE(OV_NativeWrapper::IsAppInstalled("org.example"));
    EXPECT_EQ(OV_NativeWrapper::PhoneNum(), "");
    EXPECT_EQ(OV_NativeWrapper::GetLaunchedURL(), "");
    // DeviceID and GetDeviceID are separate calls with different defaults: a fixed text here, an
    // empty one there.
    EXPECT_EQ(OV_NativeWrapper::DeviceID(), "123456");
    EXPECT_EQ(OV_NativeWrapper::GetDeviceID(), "");
    EXPECT_EQ(OV_NativeWrapper::IMEI(), "");
    EXPECT_EQ(OV_NativeWrapper::SimSerial(), "");
    EXPECT_EQ(OV_NativeWrapper::GetNetworkCountryISO(), "th");
    EXPECT_EQ(OV_NativeWrapper::SimCountryISO(), "th");
    EXPECT_EQ(OV_NativeWrapper::SoftwareVersion(), "");
    EXPECT_EQ(OV_NativeWrapper::PhoneType(), "");
    EXPECT_EQ(OV_NativeWrapper::GetAndroidSDKLevel(), 0);
    // The calls without a result do nothing and do not fail.
    OV_NativeWrapper::GotoAppSettings();
    OV_NativeWrapper::LaunchApplication("org.example");
    OV_NativeWrapper::ShowDashboard("k", "v");
    OV_NativeWrapper::CallPhone("09123", true);
    OV_NativeWrapper::SendSMS("09123", "hi");
    OV_NativeWrapper::SendSMS("hi");
    OV_NativeWrapper::SendSMSDirect("09123", "hi");
    OV_NativeWrapper::ComposeEmail("a@example.org", "s");
    OV_NativeWrapper::Share("b", "s", "", {}, "text/plain", true, "c");
    OV_NativeWrapper::Initialise("tavik_lessons", "Tavik Lessons");
    EXPECT_FALSE(OV_NativeWrapper::IsBound());
    EXPECT_EQ(OV_NativeWrapper::gcmProjectID(), "");
}

TEST(OvNativeWrapper, WithoutASettingsComponentTheVersionsFallBackToTheSettingsDefaults) {
    tavik_test::LogCapture log;
    engine::Engine engine;
    EXPECT_DOUBLE_EQ(OV_NativeWrapper::GetCurAppBundleVersion(), 1.0);
    EXPECT_EQ(OV_NativeWrapper::GetCurAppVersion(), "1.0");
}

TEST(OvNativeWrapper, OnAndroidInitialiseBindsThenPassesIdentifierAndTitle) {
    tavik_test::LogCapture log;
    WithHost android;
    OV_NativeWrapper::Initialise("tavik_lessons", "Tavik Lessons");
    // Comparing the whole list checks the order as well: the bind comes before the call that needs
    // it, and nothing else reaches the host.
    EXPECT_EQ(android.host->calls,
              (std::vector<std::string>{"bind", "Initialise|tavik_lessons|Tavik Lessons"}));
    EXPECT_TRUE(log.Contains("Successfully get the instance of Orvanta Android API"));
    EXPECT_TRUE(log.Contains("Initialised orvanta plugins"));
    EXPECT_EQ(OV_NativeWrapper::appTitle(), "Tavik Lessons");

    // A host that gives no plugin makes Initialise throw, and the binding made by the successful
    // call above is dropped too, so IsBound turns false.
    android.host->givesPlugin = false;
    EXPECT_THROW(OV_NativeWrapper::Initialise("x", "y"), std::runtime_error);
    EXPECT_FALSE(OV_NativeWrapper::IsBound());
}

TEST(OvNativeWrapper, OnAndroidCallsGoByNameAndEmptyTextsBecomeTheirDefault) {
    tavik_test::LogCapture log;
    engine::Engine engine;
    engine::GameObject::Create("OV_Config")->AddComponent<OV_Config>();
    WithHost android;
    EXPECT_EQ(OV_NativeWrapper::RequestPermissions({"a", "b"}), 2);
    EXPECT_EQ(android.host->calls.back(), "RequestPermissions|ab");
    EXPECT_EQ(OV_NativeWrapper::BundleID(), "1.0");  // empty answer
    // From here on the host has a bundle id, which both version calls below fetch first and pass
    // along as their argument.
    android.host->strings["GetCurAppBundleID"] = "org.tavik";
    EXPECT_DOUBLE_EQ(OV_NativeWrapper::GetCurAppBundleVersion(), 42.0);
    EXPECT_EQ(android.host->calls.back(), "GetCurAppVersionCode|org.tavik");
    EXPECT_EQ(OV_NativeWrapper::GetCurAppVersion(), "");  // an empty answer stays empty
    EXPECT_EQ(android.host->calls.back(), "GetCurAppVersion|org.tavik");
    EXPECT_EQ(OV_NativeWrapper::DeviceID(), "123456");  // an empty answer
    EXPECT_EQ(OV_NativeWrapper::GetSimCountryISO(), "mm");
    EXPECT_EQ(OV_NativeWrapper::NetworkCountryISO(), "mm");  // whatever the locale
    EXPECT_TRUE(log.Contains("Android lang: en_GB"));
    EXPECT_EQ(OV_NativeWrapper::GetAndroidSDKLevel(), 0);  // a failure gives 0
    OV_NativeWrapper::CallPhone("09", false);
    EXPECT_EQ(android.host->calls.back(), "CallPhone|09|false");
}
