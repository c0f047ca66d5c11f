#pragma once
// The stored preferences that the server client's catalogue shares with the
// application's: declared once, so a value written through one catalogue is read
// through the other.

#include <string>

#include "engine/platform/preference_key.h"

namespace Orvanta::StoredKeys {

inline constexpr engine::PreferenceKey<std::string> User{"User"};
inline constexpr engine::PreferenceKey<std::string> Player{"Player"};
inline constexpr engine::PreferenceKey<std::string> Friends{"Friends"};
inline constexpr engine::PreferenceKey<std::string> Locale{"Locale"};
inline constexpr engine::PreferenceKey<bool> Installed{"Installed"};
inline constexpr engine::PreferenceKey<std::string> InstallCaches{"InstallCaches"};
inline constexpr engine::PreferenceKey<std::string> ConfigIAP{"ConfigIAP"};
inline constexpr engine::PreferenceKey<std::string> ConfigGame{"ConfigGame"};
inline constexpr engine::PreferenceKey<std::string> ConfigLastUpdateTime{"ConfigLastUpdateTime"};
inline constexpr engine::PreferenceKey<bool> IntroDone{"IntroDone"};
// The body of the latest registration.
inline constexpr engine::PreferenceKey<std::string> RegistrationData{"RegistrationData"};
// The access token is a credential, kept in the credential store under this name.
inline constexpr const char* kAccessToken = "AccessToken";

}  // namespace Orvanta::StoredKeys
