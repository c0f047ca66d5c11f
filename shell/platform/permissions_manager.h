#pragma once
// Checks the phone-state permission through the Android host bridge, asks for it when it
// may be asked, logs the plug-in's answers and, when the user has refused it for good,
// offers to open the application's settings page. Off Android it does nothing.

#include <string>

#include "engine/scene/scene.h"
#include "server_core/ov_events.h"

namespace shell {

// The name of a raw permission status ("PERMISSION_GRANTED", "PERMISSION_DENIED"), or
// its number when it has none.
std::string PermissionStatusName(int32_t rawStatus);
// The log text of one permission answer: a header line, then per record its name, its
// status by name and number and its never-ask-again flag.
std::string PermissionAnswerLogText(const Orvanta::OV_Events::PermissionResults& results);

class PermissionsManager : public engine::Component {
  public:
    // The message-box code whose OK opens the application's settings page.
    static constexpr int kAppSettingsCode = 7;

    PermissionsManager();

    static PermissionsManager* instance();

    // Asks the bridge for the phone-state permission's status and requests it when it
    // may be requested. Each call asks again.
    void CheckForPermissions();
    void OnAndroidPermissionCallback(const Orvanta::OV_Events::PermissionResults& requestResult);
    void onMessageBoxOKClicked(int returnedCode);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool subscribed_ = false;
    Orvanta::OV_Event<Orvanta::OV_Events::PermissionResults>::Id permissionId_ = 0;
};

}  // namespace shell
