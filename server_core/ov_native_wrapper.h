#pragma once
// The bridge to the Android host plug-in "com.Halvex.Orvanta.Orvanta": binds the plug-in
// once and calls its methods by name. Off Android (no Java side installed) every call
// answers a fixed default without touching Java, so the request headers, the start-up
// and the permission check run on any machine.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvanta {

// The Java side of the bridge, present only when the application runs on Android: the
// Android build installs one that goes through the Java native interface. Calls reach
// the bound plug-in object by method name; failures are thrown to the caller.
class AndroidJavaHost {
  public:
    using Argument = std::variant<std::string, bool>;
    using Arguments = std::vector<Argument>;

    virtual ~AndroidJavaHost() = default;
    // "instance" of the plug-in class, then the current activity; throws when the
    // plug-in object cannot be had. True when an object was obtained.
    virtual bool BindPlugin() = 0;
    virtual void Call(std::string_view method, const Arguments& args) = 0;
    virtual std::string CallString(std::string_view method, const Arguments& args) = 0;
    virtual bool CallBool(std::string_view method, const Arguments& args) = 0;
    virtual int CallInt(std::string_view method, const Arguments& args) = 0;
    virtual double CallDouble(std::string_view method, const Arguments& args) = 0;
    // java.util.Locale.getDefault(): language and country.
    virtual std::pair<std::string, std::string> DefaultLocale() = 0;
    // android.os.Build$VERSION.SDK_INT.
    virtual int SdkLevel() = 0;
    // An ACTION_SEND intent as described by the arguments.
    virtual void Share(const std::string& body, const std::string& subject, const std::string& url,
                       const std::vector<std::string>& filePaths, const std::string& mimeType,
                       bool chooser, const std::string& chooserText) = 0;
};

class OV_NativeWrapper {
  public:
    static constexpr const char* kPluginClass = "com.Halvex.Orvanta.Orvanta";

    // Installs (or, with null, removes) the Java side; none means "not on Android".
    static void SetJavaHost(std::shared_ptr<AndroidJavaHost> host);
    static bool IsAndroid();

    // Binds the plug-in and passes it the identifier and title; off Android nothing.
    static void Initialise(const std::string& myGCMProjectID, const std::string& myAppTitle);
    static const std::string& gcmProjectID();
    static const std::string& appTitle();
    static bool IsBound();

    static double GetCurAppBundleVersion();
    static std::string BundleID();
    static std::string GetCurAppVersion();
    // Always "mm"; on Android the default locale is only written to the log.
    static std::string NetworkCountryISO();
    static int GetPermissionStatus(const std::string& permission);
    static int RequestPermissions(const std::vector<std::string>& permissions);
    static bool ShouldShowRequestPermissionRationale(const std::string& permission);
    static void GotoAppSettings();
    static std::string PhoneNum();
    static std::string GetPhoneNum();
    static int RequestPermission(const std::string& permission);
    static int CheckSelfPermission();
    static bool IsAppInstalled(const std::string& bundleID);
    static void LaunchApplication(const std::string& bundleID);
    static std::string GetLaunchedURL();
    static std::string DeviceID();
    static std::string GetDeviceID();
    static std::string IMEI();
    static std::string GetIMEI();
    static std::string SimSerial();
    static std::string GetSimSerial();
    static std::string GetNetworkCountryISO();
    static std::string SimCountryISO();
    static std::string GetSimCountryISO();
    static std::string SoftwareVersion();
    static std::string GetSoftwareVersion();
    static std::string PhoneType();
    static std::string GetPhoneType();
    static void ShowDashboard(const std::string& key, const std::string& value);
    static void CallPhone(const std::string& phNo, bool forceDial);
    static void SendSMS(const std::string& receiverNo, const std::string& message);
    static void SendSMS(const std::string& message);
    static void SendSMSDirect(const std::string& receiverNo, const std::string& message);
    static void ComposeEmail(const std::string& emailAddress, const std::string& subject);
    static void Share(const std::string& body, const std::string& subject, const std::string& url,
                      const std::vector<std::string>& filePaths, const std::string& mimeType,
                      bool chooser, const std::string& chooserText);
    static int GetAndroidSDKLevel();

  private:
    using Arguments = AndroidJavaHost::Arguments;
    // The call family: off Android each answers its default without a Java call.
    static void CallJavaMethod(std::string_view method, const Arguments& args = {});
    static std::string CallJavaMethodString(std::string_view method,
                                            const std::string& defaultValue,
                                            const Arguments& args = {});
    static bool CallJavaMethodBoolean(std::string_view method, const Arguments& args = {});
    static int CallJavaMethodInteger(std::string_view method, const Arguments& args = {});
    static double CallJavaMethodDouble(std::string_view method, double defaultValue,
                                       const Arguments& args = {});
};

}  // namespace Orvanta
