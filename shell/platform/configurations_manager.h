#pragma once
// Keeps this application's copy of the platform's configuration bundle: the game and
// in-app product configurations, the global settings and the application record, in
// the preference store and in memory. A refresh reuses a stored bundle younger than
// five minutes unless it is forced, and downloads it otherwise; the application
// record becomes the shared current application, without its credentials.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/task.h"
#include "engine/scene/scene.h"
#include "server_core/ov_types.h"

namespace shell {

class ConfigurationsManager : public engine::Component {
  public:
    // A stored bundle younger than this is reused by a refresh that is not forced.
    static constexpr double kReuseMinutes = 5.0;
    static constexpr const char* kUpdatedEvent = "OnConfigurationsUpdated";

    ConfigurationsManager();

    // The scene's manager (a MyConfigurationsManager too); logs and yields null when
    // there is none.
    static ConfigurationsManager* instance();

    Orvanta::JObject configGame = Orvanta::JObject::object();
    Orvanta::JObject game_types = Orvanta::JObject::object();
    Orvanta::JObject configs = Orvanta::JObject::object();
    Orvanta::JObject application = Orvanta::JObject::object();
    Orvanta::JObject configIAP = Orvanta::JObject::object();
    Orvanta::JObject configGlobalSettigs = Orvanta::JObject::object();
    std::string strConfigGame;
    std::string strConfigIAP;
    std::string strConfigGlobalSettings;
    std::string strApplicationInfo;

    // The refresh: parses the stored bundle when it is younger than five minutes and
    // `bForce` is false, else starts a download and returns at once. A download asked
    // for while one is in flight runs once that one has ended, so the newest answer is
    // the one kept.
    virtual void DownloadLatestConfigurations(bool bForce);

    // Code 1: logs and starts a refresh that is not forced.
    void onMessageBoxOKClicked(int returnedCode);
    // Logs and starts a refresh that is not forced.
    void onAdvertisingIdRetrieved(const std::string& advertisingId);
    // Asks the host for the installed version code and keeps nothing.
    void CheckApplicationInfo();
    // Reads each part that has not been read in this run from the store.
    void ParseConfigs();

    // Whether a download is in flight.
    bool IsDownloading() const { return bDownloading; }

    // The time text stored after a download: ISO 8601 UTC with milliseconds and "Z".
    static std::string TimeText(Orvanta::DateTime time);
    // Whether a stored time is readable, not in the future, and younger than five
    // minutes at `now`.
    static bool IsFresh(const std::string& storedTime, Orvanta::DateTime now);

  protected:
    engine::Task<void> runGetCombinationHome();

  private:
    // Takes a bundle that has been accepted: the four parts in memory, stored, and the
    // game types, configs and shared application record rebuilt.
    void Accept(const Orvanta::JObject& bundle);
    void StartDownload();

    bool bDownloading = false;
    bool bDownloadAgain = false;
    uint64_t downloads_ = 0;
};

}  // namespace shell
