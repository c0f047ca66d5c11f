#include "server_core/ov_profile.h"

#include "engine/platform/credential_store.h"

namespace Orvanta {

std::string OV_Profile::GetString(std::string_view key) {
    return engine::PreferenceKey<std::string>{key}.Get();
}

void OV_Profile::SetString(std::string_view key, std::string_view value) {
    engine::PreferenceKey<std::string>{key}.Set(value);
}

int32_t OV_Profile::GetInt(std::string_view key) {
    return engine::PreferenceKey<int32_t>{key}.Get();
}

void OV_Profile::SetInt(std::string_view key, int32_t value) {
    engine::PreferenceKey<int32_t>{key}.Set(value);
}

bool OV_Profile::GetBool(std::string_view key) {
    return engine::PreferenceKey<bool>{key}.Get();
}

void OV_Profile::SetBool(std::string_view key, bool value) {
    engine::PreferenceKey<bool>{key}.Set(value);
}

// The access token is a credential: it lives in the protected credential store.
std::string OV_Profile::AccessToken() {
    return engine::Credentials::Get(kAccessToken);
}
void OV_Profile::SetAccessToken(std::string_view value) {
    engine::Credentials::Set(kAccessToken, value);
}

// An empty stored locale reads as "mm", like a missing one.
std::string OV_Profile::Locale() {
    std::string value = LocaleKey.Get();
    return value.empty() ? "mm" : value;
}
void OV_Profile::SetLocale(std::string_view value) {
    LocaleKey.Set(value);
}

}  // namespace Orvanta
