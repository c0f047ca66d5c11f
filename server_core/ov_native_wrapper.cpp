#include "server_core/ov_native_wrapper.h"

#include "engine/core/log.h"
#include "server_core/ov_config.h"

namespace Orvanta {

namespace {

struct BridgeState {
    std::shared_ptr<AndroidJavaHost> host;
    bool bound = false;
    std::string gcmProjectID;
    std::string appTitle;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

// The pointer is borrowed from the state and must not be kept: SetJavaHost may release the host
// behind it.
AndroidJavaHost* Host() {
    return State().host.get();
}

std::string OrDefault(std::string value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// The result can be null, so callers test it and fall back to a default-constructed OV_Config or
// to "mm".
const OV_Config* Config() {
    return OV_Config::instance();
}

}  // namespace

void OV_NativeWrapper::SetJavaHost(std::shared_ptr<AndroidJavaHost> host) {
    // Resetting the whole state first means a new host starts unbound, with the identifier and
    // title of the previous one gone. Initialise has to run again after each change of host.
    State() = BridgeState{};
    State().host = std::move(host);
}

bool OV_NativeWrapper::IsAndroid() {
    return Host() != nullptr;
}

void OV_NativeWrapper::Initialise(const std::string& myGCMProjectID,
                                  const std::string& myAppTitle) {
    AndroidJavaHost* host = Host();
    if (!host)
        return;
    // Cleared before binding, so that a BindPlugin that throws during a second Initialise does not
    // leave the flag of the earlier binding standing.
    State().bound = false;
    const bool gotPlugin = host->BindPlugin();
    if (gotPlugin)
        engine::Log::Info("Successfully get the instance of Orvanta Android API");
    // Both strings are kept before the failure check, so they can be read even when the plug-in
    // gave no instance. Off Android this point is not reached and they stay empty.
    State().gcmProjectID = myGCMProjectID;
    State().appTitle = myAppTitle;
    engine::Log::Info("Initialised orvanta plugins");
    if (!gotPlugin)
        throw std::runtime_error(std::string("the plug-in ") + kPluginClass + " gave no instance");
    // Set before the plug-in's own "Initialise" runs: if that call throws, IsBound still answers
    // true, because the binding itself succeeded.
    State().bound = true;
    host->Call("Initialise", {myGCMProjectID, myAppTitle});
}

// The reference points into the shared state, so its text changes with the next Initialise or
// SetJavaHost. Copy it to keep a value.
const std::string& OV_NativeWrapper::gcmProjectID() {
    return State().gcmProjectID;
}
const std::string& OV_NativeWrapper::appTitle() {
    return State().appTitle;
}
bool OV_NativeWrapper::IsBound() {
    return State().bound;
}

// --- the call family ---

void OV_NativeWrapper::CallJavaMethod(std::string_view method, const Arguments& args) {
    if (AndroidJavaHost* host = Host())
        host->Call(method, args);
}

std::string OV_NativeWrapper::CallJavaMethodString(std::string_view method,
                                                   const std::string& defaultValue,
                                                   const Arguments& args) {
    AndroidJavaHost* host = Host();
    if (!host)
        return defaultValue;
    // An empty answer from the plug-in counts as no answer: "" with the default "mm" gives "mm".
    // The numeric and boolean helpers return the host's answer unchanged and use their default
    // solely when there is no host.
    return OrDefault(host->CallString(method, args), defaultValue);
}

bool OV_NativeWrapper::CallJavaMethodBoolean(std::string_view method, const Arguments& args) {
    AndroidJavaHost* host = Host();
    return host ? host->CallBool(method, args) : false;
}

int OV_NativeWrapper::CallJavaMethodInteger(std::string_view method, const Arguments& args) {
    AndroidJavaHost* host = Host();
    return host ? host->CallInt(method, args) : 0;
}

double OV_NativeWrapper::CallJavaMethodDouble(std::string_view method, double defaultValue,
                                              const Arguments& args) {
    AndroidJavaHost* host = Host();
    return host ? host->CallDouble(method, args) : defaultValue;
}

// --- package and version ---

double OV_NativeWrapper::GetCurAppBundleVersion() {
    // Off Android the version comes from the configuration. On Android this makes two Java calls,
    // first for the bundle id and then for the version that belongs to it.
    if (!IsAndroid()) {
        const OV_Config* config = Config();
        return config ? config->curBundleVersion : OV_Config().curBundleVersion;
    }
    return CallJavaMethodDouble("GetCurAppVersionCode", 1.0, {BundleID()});
}

std::string OV_NativeWrapper::BundleID() {
    return CallJavaMethodString("GetCurAppBundleID", "1.0");
}

std::string OV_NativeWrapper::GetCurAppVersion() {
    if (!IsAndroid()) {
        const OV_Config* config = Config();
        return config ? config->curVersion : OV_Config().curVersion;
    }
    // Not one of the shared string calls: the plug-in's answer is taken as it is.
    return Host()->CallString("GetCurAppVersion", {BundleID()});
}

std::string OV_NativeWrapper::NetworkCountryISO() {
    if (AndroidJavaHost* host = Host()) {
        // The locale is fetched for the log line alone, yet an exception from the host here still
        // reaches the caller.
        auto [language, country] = host->DefaultLocale();
        engine::Log::Debug("Android lang: " + language + "_" + country);
    }
    return "mm";
}

// --- permissions ---

int OV_NativeWrapper::GetPermissionStatus(const std::string& permission) {
    // Off Android the answer is 0, which the caller cannot tell from a 0 given by the plug-in.
    return CallJavaMethodInteger("GetPermissionStatus", {permission});
}

int OV_NativeWrapper::RequestPermissions(const std::vector<std::string>& permissions) {
    std::string joined;
    for (const std::string& name : permissions)
        joined += name;
    return CallJavaMethodInteger("RequestPermissions", {joined});
}

bool OV_NativeWrapper::ShouldShowRequestPermissionRationale(const std::string& permission) {
    return CallJavaMethodBoolean("ShouldShowRequestPermissionRationale", {permission});
}

void OV_NativeWrapper::GotoAppSettings() {
    CallJavaMethod("GotoAppSettings");
}

int OV_NativeWrapper::RequestPermission(const std::string& permission) {
    return CallJavaMethodInteger("RequestPermission", {permission});
}

int OV_NativeWrapper::CheckSelfPermission() {
    return CallJavaMethodInteger("CheckSelfPermission");
}

// --- device and telephony ---

std::string OV_NativeWrapper::PhoneNum() {
    return GetPhoneNum();
}
std::string OV_NativeWrapper::GetPhoneNum() {
    return CallJavaMethodString("GetPhoneNum", "");
}

bool OV_NativeWrapper::IsAppInstalled(const std::string& bundleID) {
    return CallJavaMethodBoolean("IsAppInstalled", {bundleID});
}

void OV_NativeWrapper::LaunchApplication(const std::string& bundleID) {
    CallJavaMethod("LaunchApplication", {bundleID});
}

std::string OV_NativeWrapper::GetLaunchedURL() {
    return CallJavaMethodString("GetLaunchedURL", "");
}

std::string OV_NativeWrapper::DeviceID() {
    const OV_Config* config = Config();
    // Asks the same plug-in method as GetDeviceID, but falls back to the configured simulated id
    // where GetDeviceID gives "". The fallback is worked out before the call, on Android too.
    return CallJavaMethodString("GetDeviceID",
                                config ? config->simulatedDeviceID : OV_Config().simulatedDeviceID);
}
std::string OV_NativeWrapper::GetDeviceID() {
    return CallJavaMethodString("GetDeviceID", "");
}
std::string OV_NativeWrapper::IMEI() {
    return GetIMEI();
}
std::string OV_NativeWrapper::GetIMEI() {
    return CallJavaMethodString("GetIMEI", "");
}
std::string OV_NativeWrapper::SimSerial() {
    return GetSimSerial();
}
std::string OV_NativeWrapper::GetSimSerial() {
    return CallJavaMethodString("GetSimSerial", "");
}

std::string OV_NativeWrapper::GetNetworkCountryISO() {
    const OV_Config* config = Config();
    // The configured locale replaces both a missing host and an empty answer; "mm" is used when
    // there is no configuration object.
    return CallJavaMethodString("GetNetworkCountryISO", config ? config->locale : "mm");
}
std::string OV_NativeWrapper::SimCountryISO() {
    return GetSimCountryISO();
}
std::string OV_NativeWrapper::GetSimCountryISO() {
    const OV_Config* config = Config();
    return CallJavaMethodString("GetSimCountryISO", config ? config->locale : "mm");
}
std::string OV_NativeWrapper::SoftwareVersion() {
    return GetSoftwareVersion();
}
std::string OV_NativeWrapper::GetSoftwareVersion() {
    return CallJavaMethodString("GetSoftwareVersion", "");
}
std::string OV_NativeWrapper::PhoneType() {
    return GetPhoneType();
}
std::string OV_NativeWrapper::GetPhoneType() {
    return CallJavaMethodString("GetPhoneType", "");
}

void OV_NativeWrapper::ShowDashboard(const std::string& key, const std::string& value) {
    CallJavaMethod("ShowDashboard", {key, value});
}

void OV_NativeWrapper::CallPhone(const std::string& phNo, bool forceDial) {
    // The host receives the arguments in this order and with these types, a string and then a
    // bool, so both must match the Java method.
    CallJavaMethod("CallPhone", {phNo, forceDial});
}

// SMS, e-mail and share need the Java side; off Android they do nothing.
void OV_NativeWrapper::SendSMS(const std::string& receiverNo, const std::string& message) {
    CallJavaMethod("SendSMS", {receiverNo, message});
}
void OV_NativeWrapper::SendSMS(const std::string& message) {
    // Shares its method name with the two-argument form; the number of arguments is what tells the
    // host which one is meant.
    CallJavaMethod("SendSMS", {message});
}
void OV_NativeWrapper::SendSMSDirect(const std::string& receiverNo, const std::string& message) {
    CallJavaMethod("SendSMSDirect", {receiverNo, message});
}
void OV_NativeWrapper::ComposeEmail(const std::string& emailAddress, const std::string& subject) {
    CallJavaMethod("ComposeEmail", {emailAddress, subject});
}

void OV_NativeWrapper::Share(const std::string& body, const std::string& subject,
                             const std::string& url, const std::vector<std::string>& filePaths,
                             const std::string& mimeType, bool chooser,
                             const std::string& chooserText) {
    // Goes to the host directly because an Argument holds a string or a bool and cannot carry the
    // list of file paths.
    if (AndroidJavaHost* host = Host())
        host->Share(body, subject, url, filePaths, mimeType, chooser, chooserText);
}

int OV_NativeWrapper::GetAndroidSDKLevel() {
    AndroidJavaHost* host = Host();
    if (!host)
        return 0;
    // Any failure is turned into 0, the same answer as off Android, so callers need no handler but
    // cannot tell the two cases apart.
    try {
        return host->SdkLevel();
    } catch (...) {
        return 0;
    }
}

}  // namespace Orvanta
