/*
 * CheckForPermissions reads the current status and sends a request only when asking is possible.
 * The answer arrives through the callback that OnEnable registers and OnDisable removes; it is
 * logged, and a record that can't be asked again brings up a message box. That box carries
 * kAppSettingsCode, and onMessageBoxOKClicked opens the settings page when it is given the same
 * code.
 */
#include "shell/platform/permissions_manager.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_native_wrapper.h"
#include "shell/boxes/ui_message_box.h"

namespace shell {

using Orvanta::AndroidPermissions;

std::string PermissionStatusName(int32_t rawStatus) {
    using Status = AndroidPermissions::NativeAndroidPermissionStatus;
    switch (static_cast<Status>(rawStatus)) {
        case Status::PERMISSION_GRANTED:
            return "PERMISSION_GRANTED";
        case Status::PERMISSION_DENIED:
            return "PERMISSION_DENIED";
    }
    // A number outside the two cases is kept as text, so an unexpected answer still shows in the
    // log.
    return std::to_string(rawStatus);
}

std::string PermissionAnswerLogText(const Orvanta::OV_Events::PermissionResults& results) {
    std::string text = "Results for premission request:";
    for (const auto& result : results) {
        text += "\nPermission: " + result.Permission +
                ", Result: " + PermissionStatusName(result.RawStatus) + " (" +
                std::to_string(result.RawStatus) +
                "), CanNotAskAgain: " + (result.NeverAskAgain ? "True" : "False");
    }
    return text;
}

PermissionsManager::PermissionsManager() {
    RegisterHandler("CheckForPermissions", [this] { CheckForPermissions(); });
    RegisterHandler("onMessageBoxOKClicked",
                    [this](const engine::Value& code) { onMessageBoxOKClicked(code.AsInt()); });
}

PermissionsManager* PermissionsManager::instance() {
    return engine::SceneSingleton<PermissionsManager>::Get("PermissionsManager");
}

void PermissionsManager::OnEnable() {
    // A second OnEnable without an OnDisable between would register twice and overwrite
    // permissionId_, leaving the first callback impossible to remove.
    if (subscribed_)
        return;
    subscribed_ = true;
    // The registered lambda can outlive this call, so it holds a Ref to test instead of a bare
    // this.
    engine::Ref<PermissionsManager> self(this);
    permissionId_ = Orvanta::OV_Events::AddAndroidPermissionCallback(
        [self](const Orvanta::OV_Events::PermissionResults& results) {
            if (self)
                self->OnAndroidPermissionCallback(results);
        });
}

void PermissionsManager::OnDisable() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    Orvanta::OV_Events::RemoveAndroidPermissionCallback(permissionId_);
}

void PermissionsManager::CheckForPermissions() {
    if (!Orvanta::OV_NativeWrapper::IsAndroid())
        return;
    const std::string permission = AndroidPermissions::Permissions::READ_PHONE_STATE;
    const int status = Orvanta::OV_NativeWrapper::GetPermissionStatus(permission);
    std::vector<std::string> requests;
    using Status = AndroidPermissions::StatusResponse;
    if (status != static_cast<int>(Status::PERMISSION_RESPONSE_GRANTED)) {
        engine::Log::Info(
            "Requesting a new permission request since it's not granted yet : READ_PHONE_STATE");
        // Three outcomes: granted does nothing, can-request queues the permission, and other
        // statuses leave the list empty, so the bridge is not asked.
        if (status == static_cast<int>(Status::PERMISSION_RESPONSE_CAN_REQUEST))
            requests.push_back(permission);
    }
    if (!requests.empty())
        Orvanta::OV_NativeWrapper::RequestPermissions(requests);
}

void PermissionsManager::OnAndroidPermissionCallback(
    const Orvanta::OV_Events::PermissionResults& requestResult) {
    engine::Log::Info(PermissionAnswerLogText(requestResult));
    // One record is enough: flags of false, true, false give true, and the box is shown once for
    // the whole answer.
    bool deniedForGood = false;
    for (const auto& result : requestResult)
        deniedForGood = deniedForGood || result.NeverAskAgain;
    if (!deniedForGood)
        return;
    // A scene without a message box only logs the answer (the accessor logs the miss).
    if (UI_MessageBox* box = UI_MessageBox::instance())
        box->Show(gameObject(), "ID_Warning!", "ID_NeedSMSPermission", MessageBoxType::OK_CANCEL,
                  kAppSettingsCode, true);
}

void PermissionsManager::onMessageBoxOKClicked(int returnedCode) {
    if (returnedCode == kAppSettingsCode)
        Orvanta::OV_NativeWrapper::GotoAppSettings();
}

}  // namespace shell
