/*
 * Downloads the configuration bundle, splits it into four parts and keeps each as JSON, as text
 * and in GameProfile. DownloadLatestConfigurations either reads the stored parts through
 * ParseConfigs or starts a coroutine, which awaits the request, parses on a worker and passes an
 * object bundle to Accept. bDownloading, bDownloadAgain and downloads_ work together so that a
 * refresh asked for during a download is queued behind it. The derived manager adds a forced
 * refresh and a reader for the game types.
 */
#include "shell/platform/configurations_manager.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/platform/json_input.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_config.h"
#include "server_core/ov_native_wrapper.h"
#include "server_core/ov_profiler.h"
#include "server_core/ov_utility.h"
#include "server_services/ov_application.h"
#include "server_services/ov_combinations.h"
#include "shell/platform/my_configurations_manager.h"
#include "shell/state/game_profile.h"
#include "shell/state/global_variables.h"

namespace shell {

namespace {

using Orvanta::JObject;

// The member when it is an object, else an empty object.
JObject ObjectMember(const JObject& data, const std::string& name) {
    return Orvanta::OV_Utility::ParseHashtable(data, name);
}

std::string Text(const JObject& data) {
    // Compact output; the replace handler swaps invalid UTF-8 for a substitute character, where
    // the default one would throw.
    return data.dump(-1, ' ', false, JObject::error_handler_t::replace);
}

// The name under which the bundle carries the global settings.
std::string SettingsName() {
    const Orvanta::OV_Config* config = Orvanta::OV_Config::instance();
    return config ? config->configName : "global-settings";
}

void SetApplicationRecord(const JObject& applicationInfo) {
    GlobalVariables::application = std::make_shared<Orvanta::OV_Application>(applicationInfo);
}

}  // namespace

ConfigurationsManager::ConfigurationsManager() {
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
    RegisterHandler("onMessageBoxCancelledClicked", [] {});
    RegisterHandler("onAdvertisingIdRetrieved", [this](const engine::Value& id) {
        onAdvertisingIdRetrieved(id.Is<std::string>() ? id.AsString() : std::string());
    });
}

ConfigurationsManager* ConfigurationsManager::instance() {
    return engine::SceneSingleton<ConfigurationsManager>::Get("ConfigurationsManager");
}

std::string ConfigurationsManager::TimeText(Orvanta::DateTime time) {
    using namespace std::chrono;
    // The remainder keeps the sign of the count, so a time before the epoch is shifted up: -1
    // becomes 999. A count of 1005 ms gives ".005".
    const auto millis = duration_cast<milliseconds>(time.time_since_epoch()).count() % 1000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d",
                  static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return Orvanta::OV_Utility::ConvertToISODate(time) + fraction + "Z";
}

bool ConfigurationsManager::IsFresh(const std::string& storedTime, Orvanta::DateTime now) {
    const auto when = Orvanta::OV_Utility::TryParseDate(storedTime);
    if (!when)
        return false;
    const double minutes = std::chrono::duration<double, std::ratio<60>>(
                               Orvanta::OV_Utility::CalculateTimeSpan(*when, now))
                               .count();
    // An age of 4.9 minutes passes and 5.0 does not; a negative age, as after the clock was set
    // back, counts as stale.
    return minutes >= 0 && minutes < kReuseMinutes;
}

void ConfigurationsManager::DownloadLatestConfigurations(bool bForce) {
    engine::Log::Info("DownloadLatestConfigurations!");
    const std::string stored = GameProfile::ConfigLastUpdateTime();
    if (!stored.empty() && !bForce) {
        if (IsFresh(stored, Orvanta::OV_Utility::Now())) {
            ParseConfigs();
            return;
        }
        engine::Log::Info("Syncing with the server configurations!");
    }
    if (bDownloading) {
        // The answer in flight may predate what this refresh wants: one more download
        // follows it.
        bDownloadAgain = true;
        return;
    }
    StartDownload();
}

void ConfigurationsManager::StartDownload() {
    (void)runGetCombinationHome();
}

engine::Task<void> ConfigurationsManager::runGetCombinationHome() {
    // The component may be destroyed while the coroutine is suspended, so self is tested after
    // each await before a member is touched.
    engine::Ref<ConfigurationsManager> self(this);
    const uint64_t download = ++downloads_;
    bDownloading = true;
    // However the task ends (with an error, or dropped with its request), this download
    // no longer holds the flag, unless a newer one has taken it.
    struct Ending {
        engine::Ref<ConfigurationsManager> self;
        uint64_t download;
        ~Ending() {
            // When download 1 has started download 2, downloads_ is 2; the ending of 1 then sees
            // that 1 is not 2 and leaves the flag to the newer run.
            if (self && self->downloads_ == download)
                self->bDownloading = false;
        }
    } ending{self, download};

    const std::string settings = SettingsName();
    const std::string configurations = "game";
    engine::Task<Orvanta::Request> call =
        Orvanta::OV_Combinations::GetCombinationHome(settings, configurations, nullptr, true);
    const Orvanta::Request request = co_await call;
    // An empty request or another status skips the whole block: the time, the stored parts and
    // memory stay as they were, and a queued download still follows.
    if (self && request && request->responseCode == engine::WebRequest::kStatusOk) {
        std::string text = request->text;
        engine::Task<JObject> parse = engine::RunOnWorker([body = std::move(text)] {
            return engine::ParseJson(body, "the configuration bundle");
        });
        const JObject bundle = co_await parse;
        if (self && bundle.is_object()) {
            // The time is written only for an object bundle, so a failed or malformed answer does
            // not make the stored copy look fresh.
            GameProfile::ConfigLastUpdateTime(TimeText(Orvanta::OV_Utility::Now()));
            engine::EventBus::Broadcast<bool>(kUpdatedEvent, true);
            Accept(bundle);
        } else if (self) {
            engine::Log::Warning(
                "The configuration bundle is not a JSON object; the stored one is kept");
        }
    }
    if (!self)
        co_return;
    // Cleared before StartDownload, which sets it again; in the other order the new run would lose
    // its flag.
    bDownloading = false;
    // The exchange takes the request and resets it, so three refreshes asked for during one
    // download lead to one more, not three.
    if (std::exchange(bDownloadAgain, false))
        StartDownload();
}

void ConfigurationsManager::Accept(const JObject& bundle) {
    // A part the bundle lacks becomes an empty object and replaces the earlier one in memory and
    // in the store.
    configGame = ObjectMember(bundle, "game");
    configIAP = ObjectMember(bundle, "iap");
    configGlobalSettigs = ObjectMember(bundle, SettingsName());
    // Credentials are removed before the text is made, so neither the stored text nor the shared
    // record is built from the full object.
    application = Orvanta::OV_Application::WithoutCredentials(ObjectMember(bundle, "application"));

    strConfigGame = Text(configGame);
    strConfigIAP = Text(configIAP);
    strConfigGlobalSettings = Text(configGlobalSettigs);
    strApplicationInfo = Text(application);
    GameProfile::ConfigGame(strConfigGame);
    GameProfile::ConfigIAP(strConfigIAP);
    GameProfile::ConfigGlobalSettings(strConfigGlobalSettings);
    GameProfile::ApplicationInfo(strApplicationInfo);

    game_types = ObjectMember(configGame, "game_types");
    configs = ObjectMember(configGame, "configs");
    SetApplicationRecord(application);
    // The four texts are now at least "{}", so ParseConfigs finds nothing to read from the store.
    ParseConfigs();
}

void ConfigurationsManager::ParseConfigs() {
    Orvanta::OV_Profiler stopwatch = Orvanta::OV_Profiler::startRecordTime(false);
    // An empty text marks a part not read yet in this run; once filled it is not read again, so a
    // later change to the stored copy alone goes unnoticed here.
    if (strConfigIAP.empty()) {
        strConfigIAP = GameProfile::ConfigIAP();
        configIAP = Orvanta::OV_Utility::LoadJObject(strConfigIAP);
    }
    if (strConfigGame.empty()) {
        strConfigGame = GameProfile::ConfigGame();
        configGame = Orvanta::OV_Utility::LoadJObject(strConfigGame);
        game_types = ObjectMember(configGame, "game_types");
        configs = ObjectMember(configGame, "configs");
    }
    if (strConfigGlobalSettings.empty()) {
        strConfigGlobalSettings = GameProfile::ConfigGlobalSettings();
        configGlobalSettigs = Orvanta::OV_Utility::LoadJObject(strConfigGlobalSettings);
    }
    if (strApplicationInfo.empty()) {
        strApplicationInfo = GameProfile::ApplicationInfo();
        // A copy stored by an older build may still hold credentials.
        application = Orvanta::OV_Application::WithoutCredentials(
            Orvanta::OV_Utility::LoadJObject(strApplicationInfo));
        SetApplicationRecord(application);
    }
    stopwatch.EndRecordTime("Parsed Config");
}

void ConfigurationsManager::onMessageBoxOKClicked(int returnedCode) {
    if (returnedCode != 1)
        return;
    engine::Log::Info("Trying to sync with the server configurations!");
    DownloadLatestConfigurations(false);
}

void ConfigurationsManager::onAdvertisingIdRetrieved(const std::string&) {
    engine::Log::Info("onAdvertisingIDRetrieved!");
    DownloadLatestConfigurations(false);
}

void ConfigurationsManager::CheckApplicationInfo() {
    (void)Orvanta::OV_NativeWrapper::GetCurAppBundleVersion();
}

MyConfigurationsManager::MyConfigurationsManager() {
    // onMessageBoxOKClicked is not virtual: the base constructor's lambda calls the base version,
    // so this class registers a lambda of its own.
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
}

MyConfigurationsManager* MyConfigurationsManager::instance() {
    return engine::SceneSingleton<MyConfigurationsManager>::Get("MyConfigurationsManager");
}

void MyConfigurationsManager::onMessageBoxOKClicked(int returnedCode) {
    if (returnedCode == 1)
        DownloadLatestConfigurations(true);
}

JObject MyConfigurationsManager::GetGameTypes() const {
    try {
        // at throws when the member is missing, which includes a configGame still empty because
        // nothing was parsed; the catch logs it and yields an empty object.
        const JObject& types = configGame.at("game_types");
        if (!types.is_object())
            throw std::runtime_error("\"game_types\" is not an object");
        return types;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error while getting room types ") + error.what());
        return JObject::object();
    }
}

}  // namespace shell
