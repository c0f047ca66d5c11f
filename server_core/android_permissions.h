/*
 * Names Android permissions and permission groups as the strings the platform itself uses, and
 * numbers the status values of permission calls and answers. It holds constants only, with no
 * state and no calls. Two separate status scales are kept: one for a status query, one for the raw
 * answer to a request, and a number must be read on the scale it came from. The in-class constexpr
 * strings are implicitly inline, so any number of source files can include them.
 */
#pragma once
// Android permission names and the status values of the host plug-in's permission
// calls and answers.

namespace Orvanta {

class AndroidPermissions {
  public:
    // The result of the plug-in's "GetPermissionStatus".
    enum class StatusResponse {
        // Zero means granted on both scales, but -1 does not carry over: here it stands for an
        // unsupported platform, while in NativeAndroidPermissionStatus it is a denial. Cast a raw
        // number to the enum that belongs to its call.
        PLATFORM_NOT_SUPPORTED = -1,
        PERMISSION_RESPONSE_GRANTED = 0,
        PERMISSION_RESPONSE_PROVIDE_RATIONALE = 1,
        PERMISSION_RESPONSE_CAN_REQUEST = 2,
    };
    // The raw status of one permission answer.
    enum class NativeAndroidPermissionStatus { PERMISSION_GRANTED = 0, PERMISSION_DENIED = -1 };

    // These are plain C strings, so == between two of them compares addresses; compare the text
    // instead, for example through std::string_view.
    struct Permissions {
        static constexpr const char* GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
        static constexpr const char* READ_EXTERNAL_STORAGE =
            "android.permission.READ_EXTERNAL_STORAGE";
        static constexpr const char* WRITE_EXTERNAL_STORAGE =
            "android.permission.WRITE_EXTERNAL_STORAGE";
        static constexpr const char* READ_CONTACTS = "android.permission.READ_CONTACTS";
        static constexpr const char* ACCESS_COARSE_LOCATION =
            "android.permission.ACCESS_COARSE_LOCATION";
        static constexpr const char* ACCESS_FINE_LOCATION =
            "android.permission.ACCESS_FINE_LOCATION";
        static constexpr const char* ACCESS_NETWORK_STATE =
            "android.permission.ACCESS_NETWORK_STATE";
        static constexpr const char* ACCESS_WIFI_STATE = "android.permission.ACCESS_WIFI_STATE";
        static constexpr const char* CAMERA = "android.permission.CAMERA";
        // The one entry outside the "android.permission." namespace, so a full name cannot be
        // built by putting that prefix in front of the constant's name.
        static constexpr const char* BILLING = "com.android.vending.BILLING";
        static constexpr const char* GET_TASKS = "android.permission.GET_TASKS";
        static constexpr const char* INTERNET = "android.permission.INTERNET";
        static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
        static constexpr const char* CALL_PHONE = "android.permission.CALL_PHONE";
        static constexpr const char* SEND_SMS = "android.permission.SEND_SMS";
        static constexpr const char* READ_SMS = "android.permission.READ_SMS";
        static constexpr const char* RECEIVE_SMS = "android.permission.RECEIVE_SMS";
    };

    // Group names have a prefix of their own, so CAMERA here and CAMERA in Permissions are
    // different strings and cannot stand in for each other.
    struct PermissionGroups {
        static constexpr const char* CALENDAR = "android.permission-group.CALENDAR";
        static constexpr const char* CAMERA = "android.permission-group.CAMERA";
        static constexpr const char* CONTACTS = "android.permission-group.CONTACTS";
        static constexpr const char* LOCATION = "android.permission-group.LOCATION";
        static constexpr const char* MICROPHONE = "android.permission-group.MICROPHONE";
        static constexpr const char* PHONE = "android.permission-group.PHONE";
        static constexpr const char* SENSORS = "android.permission-group.SENSORS";
        static constexpr const char* SMS = "android.permission-group.SMS";
        static constexpr const char* STORAGE = "android.permission-group.STORAGE";
    };
};

}  // namespace Orvanta
