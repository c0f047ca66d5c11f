#pragma once
// The server client's settings component: which platform API base and which
// application credentials every request uses, how the device and platform are named to
// the server, the version values reported off Android, and the class-wide release
// switch that silences the client's debug lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/per_engine.h"
#include "engine/scene/game_object.h"

namespace Orvanta {

enum class ScreenOrientation { Landscape = 0, Portrait = 1 };

// The three Myanmar mobile operators, and None for no number.
enum class PhoneOperatorType { MPT = 0, Telenor = 1, Ooredoo = 2, None = 3 };

// One server's application credentials.
struct ServerConfig {
    std::string AppName = "app_name";
    std::string AppID = "1";
    std::string AppKey = "app_key";
    int32_t BonusCredits = 500;
};

struct CampaignConfig {
    std::string MongoID = "mongo_id";
    std::string ID = "id";
    std::string Key = "key";
    std::string Secret = "secret";
};

class OV_Config : public engine::Component {
  public:
    OV_Config();

    // The scene's one settings component; logs and yields null when there is none.
    static OV_Config* instance();

    // --- per-instance settings (the scene's values replace these defaults) ---
    bool bLocalHost = false;    // local development server and local credentials
    bool bDevelopment = false;  // sandbox API base (host only)
    bool bSandbox = false;      // sandbox credentials (credentials only)
    ScreenOrientation screenOrientation = ScreenOrientation::Portrait;
    std::string curVersion = "1.0";
    double curBundleVersion = 1.0;
    int32_t clanCreationFees = 3000;
    bool simulateDeviceID = true;
    std::string simulatedDeviceID = "123456";
    std::string masterClientDeviceID = "masterclient_device";
    std::string deviceIDPrefix;
    std::string configGame = "game";
    std::string configSettings = "game-settings";
    std::string locale = "mm";
    std::string BundleID = "org.tavik.lessons";
    std::string ChatPublicID = "chat_public_id";
    ServerConfig serverConfig;
    ServerConfig serverConfigSandbox;
    ServerConfig serverConfigLocal;
    CampaignConfig campaignConfig;
    std::string configName = "global-settings";

    // The three API base addresses. A base without a scheme gets "http://" on a
    // loopback host and "https://" on any other; an empty base stays empty (no server).
    std::string localHostBase = "http://127.0.0.1:8080";
    std::string developmentHostBase = "https://sandbox.api.orvanta.example";
    std::string productionHostBase = "https://api.orvanta.example";

    // The API base address in force, with scheme, without a trailing slash.
    std::string Host() const;
    // The credentials in force: local when bLocalHost, else sandbox when bSandbox, else
    // production.
    const ServerConfig& CredentialsInForce() const;

    // --- class-wide settings (each engine starts from these values) ---
    static engine::PerEngine<bool> bReleaseVersion;
    static const std::string prefGenericUserId;
    static const std::string scheme;
    static const std::string secureScheme;
    static const std::string Port;
    static const std::string SecurePort;
    static engine::PerEngine<bool> EnablePush;
    static engine::PerEngine<bool> Ads_TestMode;
    static engine::PerEngine<std::string> GCMSenderID;
    static engine::PerEngine<std::string> FBAppID;
    static engine::PerEngine<std::string> Results;
    static const std::string permissions;
    static const std::string permissionsPublish;
    static engine::PerEngine<std::string> CDNLink;
    static engine::PerEngine<std::string> OriginalLink;

    static std::string Scheme() { return scheme; }
    static std::string SecureScheme() { return secureScheme; }
    static std::string FBAccessToken();
    static void SetFBAccessToken(std::string token);

    // Always "android": the "platform" header and the participant's platform.
    static std::string Platform() { return "android"; }
    // The device's unique identifier: the engine's per-installation id.
    static std::string DeviceID();
    static std::string ServerLocale() { return "mm"; }
    static std::string AppSupport() { return ""; }
    // The operator named by the third character of the phone number the plug-in reports.
    static PhoneOperatorType OperatorType();
    static PhoneOperatorType OperatorOfNumber(std::string_view number);

    // 12 characters made once per installation and kept under "generics_user_id".
    static std::string GenericUserID();
    static void SetGenericUserID(std::string_view id);
    static std::string GenerateUniqueID(int length);
    static std::string GenerateUniqueSessionName(int length);
    // Writes the message to the debug log unless bReleaseVersion is set.
    static void Log(std::string_view message);

    // A base address with its scheme and without a trailing slash.
    static std::string NormaliseBase(std::string_view base);
    static bool IsLoopbackHost(std::string_view host);

    // Initialises the Android host plug-in with ChatPublicID and the production AppName.
    void Awake() override;
};

}  // namespace Orvanta
