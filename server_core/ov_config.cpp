#include "server_core/ov_config.h"

#include <random>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_native_wrapper.h"

namespace Orvanta {

engine::PerEngine<bool> OV_Config::bReleaseVersion{false};
const std::string OV_Config::prefGenericUserId = "generics_user_id";
const std::string OV_Config::scheme = "http://";
const std::string OV_Config::secureScheme = "https://";
const std::string OV_Config::Port = "80";
const std::string OV_Config::SecurePort = "443";
engine::PerEngine<bool> OV_Config::EnablePush{true};
engine::PerEngine<bool> OV_Config::Ads_TestMode{false};
engine::PerEngine<std::string> OV_Config::GCMSenderID;
engine::PerEngine<std::string> OV_Config::FBAppID;
engine::PerEngine<std::string> OV_Config::Results;
const std::string OV_Config::permissions = "email";
const std::string OV_Config::permissionsPublish = "publish_actions";
engine::PerEngine<std::string> OV_Config::CDNLink{"https://cdn.orvanta.example"};
engine::PerEngine<std::string> OV_Config::OriginalLink{"https://storage.orvanta.example"};

namespace {

// Returns a reference into the per-engine storage, so the getter and the setter below work on the
// same text.
std::string& FacebookToken() {
    static engine::PerEngine<std::string> token;
    return token.get();
}

std::string RandomText(int length, std::string_view alphabet) {
    std::string text;
    if (length <= 0)
        return text;
    std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, hence size - 1; the alphabet must not be empty, or the
    // subtraction would wrap around.
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    text.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        text += alphabet[pick(generator)];
    return text;
}

}  // namespace

OV_Config::OV_Config() = default;

OV_Config* OV_Config::instance() {
    return engine::SceneSingleton<OV_Config>::Get("OV_Config");
}

// The local flag outranks the development flag, and production applies when neither is set.
std::string OV_Config::Host() const {
    if (bLocalHost)
        return NormaliseBase(localHostBase);
    if (bDevelopment)
        return NormaliseBase(developmentHostBase);
    return NormaliseBase(productionHostBase);
}

// bDevelopment plays no part here: with only that flag set, the development host is used with
// serverConfig. The result refers to a member, so it must not outlive the component.
const ServerConfig& OV_Config::CredentialsInForce() const {
    if (bLocalHost)
        return serverConfigLocal;
    if (bSandbox)
        return serverConfigSandbox;
    return serverConfig;
}

std::string OV_Config::FBAccessToken() {
    return FacebookToken();
}
void OV_Config::SetFBAccessToken(std::string token) {
    FacebookToken() = std::move(token);
}

std::string OV_Config::DeviceID() {
    return engine::Device::DeviceUniqueIdentifier();
}

PhoneOperatorType OV_Config::OperatorOfNumber(std::string_view number) {
    // Numbers come in the national form ("09..."), whose third character names the
    // operator; a shorter text names none.
    if (number.size() < 3)
        return PhoneOperatorType::None;
    // "097..." gives Telenor and "099..." Ooredoo; any other third character falls to MPT. The
    // caller must pass the national form, because "+959..." has "5" in third place and would also
    // give MPT.
    switch (number[2]) {
        case '9':
            return PhoneOperatorType::Ooredoo;
        case '7':
            return PhoneOperatorType::Telenor;
        default:
            return PhoneOperatorType::MPT;
    }
}

PhoneOperatorType OV_Config::OperatorType() {
    const std::string number = OV_NativeWrapper::PhoneNum();
    if (!bReleaseVersion)
        engine::Log::Debug("Getting telephone number : " + number);
    return OperatorOfNumber(number);
}

// The first call creates and saves an identifier, and later calls return the stored one. The
// alphabet has neither the letter O nor the digit 0.
std::string OV_Config::GenericUserID() {
    std::string id = engine::Preferences::GetString(prefGenericUserId);
    if (id.empty()) {
        id = RandomText(12, "ABCDEFGHIJKLMNPQRSTUVWXYZ123456789");
        SetGenericUserID(id);
    }
    return id;
}

// Storing an empty text amounts to a reset, as the next GenericUserID call then makes a new
// identifier.
void OV_Config::SetGenericUserID(std::string_view id) {
    engine::Preferences::SetString(prefGenericUserId, id);
    engine::Preferences::Save();
}

// The alphabet omits I, L and O in both cases and the digits 0 and 1, which are easily confused.
// The result is not stored.
std::string OV_Config::GenerateUniqueID(int length) {
    return RandomText(length, "ABCDEFGHJKMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789");
}

// The "#" is not counted in length: 8 gives nine characters, and 0 gives "#" alone.
std::string OV_Config::GenerateUniqueSessionName(int length) {
    return "#" + RandomText(length, "1234567890!@#$%^&*()_+");
}

void OV_Config::Log(std::string_view message) {
    if (!bReleaseVersion)
        engine::Log::Debug(message);
}

bool OV_Config::IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    // 127.0.0.0/8
    if (host.substr(0, 4) != "127.")
        return false;
    return host.find_first_not_of("0123456789.") == std::string_view::npos;
}

std::string OV_Config::NormaliseBase(std::string_view base) {
    std::string text(base);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    if (text.empty() || text.find("://") != std::string::npos)
        return text;
    std::string_view host = text;
    host = host.substr(0, host.find('/'));
    // Strip a port, but keep a bracketed IPv6 address whole.
    if (!host.empty() && host.front() == '[') {
        // "[::1]:8080" is cut to "[::1]". Without a closing bracket, npos + 1 wraps to 0 and
        // leaves an empty host, which is not loopback and so gets https.
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    // `host` serves only to choose the scheme; the port and path are kept in `text`.
    return (IsLoopbackHost(host) ? scheme : secureScheme) + text;
}

void OV_Config::Awake() {
    try {
        // A standard exception from the plug-in is logged and goes no further, so the component
        // stays usable. The application name comes from serverConfig even when CredentialsInForce
        // would select another set.
        OV_NativeWrapper::Initialise(ChatPublicID, serverConfig.AppName);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("the Android host plug-in could not be initialised: ") +
                           error.what());
    }
}

}  // namespace Orvanta
