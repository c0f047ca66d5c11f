#include "server_core/ov_profile.h"

#include "engine/credential_store.h"
#include "engine/preferences.h"

namespace Orvanta {

std::string OV_Profile::GetString(std::string_view key) {
    return engine::Preferences::GetString(key);
}

void OV_Profile::SetString(std::string_view key, std::string_view value) {
    engine::Preferences::SetString(key, value);
    engine::Preferences::Save();
}

int32_t OV_Profile::GetInt(std::string_view key) {
    return engine::Preferences::GetInt(key);
}

void OV_Profile::SetInt(std::string_view key, int32_t value) {
    engine::Preferences::SetInt(key, value);
    engine::Preferences::Save();
}

bool OV_Profile::GetBool(std::string_view key) {
    return engine::Preferences::GetInt(key) != 0;
}

void OV_Profile::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

// The access token is a credential: it lives in the protected credential store.
std::string OV_Profile::AccessToken() {
    return engine::Credentials::Get(kAccessToken);
}
void OV_Profile::SetAccessToken(std::string_view value) {
    engine::Credentials::Set(kAccessToken, value);
}

std::string OV_Profile::Locale() {
    std::string value = GetString(kLocale);
    return value.empty() ? "mm" : value;
}
void OV_Profile::SetLocale(std::string_view value) {
    SetString(kLocale, value);
}

std::string OV_Profile::User() {
    return GetString(kUser);
}
void OV_Profile::SetUser(std::string_view value) {
    SetString(kUser, value);
}
std::string OV_Profile::Participant() {
    return GetString(kParticipant);
}
void OV_Profile::SetParticipant(std::string_view value) {
    SetString(kParticipant, value);
}
std::string OV_Profile::RegistrationData() {
    return GetString(kRegistrationData);
}
void OV_Profile::SetRegistrationData(std::string_view value) {
    SetString(kRegistrationData, value);
}
std::string OV_Profile::Friends() {
    return GetString(kFriends);
}
void OV_Profile::SetFriends(std::string_view value) {
    SetString(kFriends, value);
}
std::string OV_Profile::FriendIDs() {
    return GetString(kFriendIDs);
}
void OV_Profile::SetFriendIDs(std::string_view value) {
    SetString(kFriendIDs, value);
}
std::string OV_Profile::FriendRequests() {
    return GetString(kFriendRequests);
}
void OV_Profile::SetFriendRequests(std::string_view value) {
    SetString(kFriendRequests, value);
}
std::string OV_Profile::Player() {
    return GetString(kPlayer);
}
void OV_Profile::SetPlayer(std::string_view value) {
    SetString(kPlayer, value);
}
std::string OV_Profile::Clan() {
    return GetString(kClan);
}
void OV_Profile::SetClan(std::string_view value) {
    SetString(kClan, value);
}
std::string OV_Profile::Configuration() {
    return GetString(kConfiguration);
}
void OV_Profile::SetConfiguration(std::string_view value) {
    SetString(kConfiguration, value);
}
std::string OV_Profile::GamesPlayed() {
    return GetString(kGamesPlayed);
}
void OV_Profile::SetGamesPlayed(std::string_view value) {
    SetString(kGamesPlayed, value);
}
std::string OV_Profile::BlocksList() {
    return GetString(kBlocksList);
}
void OV_Profile::SetBlocksList(std::string_view value) {
    SetString(kBlocksList, value);
}
std::string OV_Profile::Session() {
    return GetString(kSession);
}
void OV_Profile::SetSession(std::string_view value) {
    SetString(kSession, value);
}
std::string OV_Profile::ESports() {
    return GetString(kESports);
}
void OV_Profile::SetESports(std::string_view value) {
    SetString(kESports, value);
}
std::string OV_Profile::GameSessions() {
    return GetString(kGameSessions);
}
void OV_Profile::SetGameSessions(std::string_view value) {
    SetString(kGameSessions, value);
}
std::string OV_Profile::Rankings() {
    return GetString(kRankings);
}
void OV_Profile::SetRankings(std::string_view value) {
    SetString(kRankings, value);
}
std::string OV_Profile::Tournament() {
    return GetString(kPrefTournament);
}
void OV_Profile::SetTournament(std::string_view value) {
    SetString(kPrefTournament, value);
}
std::string OV_Profile::TournamenRankingst() {
    return GetString(kPrefTournamenRankings);
}
void OV_Profile::SetTournamenRankingst(std::string_view value) {
    SetString(kPrefTournamenRankings, value);
}
bool OV_Profile::IntroDone() {
    return GetBool(kIntroDone);
}
void OV_Profile::SetIntroDone(bool value) {
    SetBool(kIntroDone, value);
}
int32_t OV_Profile::CurAds() {
    return GetInt(kCurAds);
}
void OV_Profile::SetCurAds(int32_t value) {
    SetInt(kCurAds, value);
}
int32_t OV_Profile::CurPromotion() {
    return GetInt(kCurPromotion);
}
void OV_Profile::SetCurPromotion(int32_t value) {
    SetInt(kCurPromotion, value);
}
int32_t OV_Profile::ShareCount() {
    return GetInt(kShareCount);
}
void OV_Profile::SetShareCount(int32_t value) {
    SetInt(kShareCount, value);
}
int32_t OV_Profile::InviteCount() {
    return GetInt(kInviteCount);
}
void OV_Profile::SetInviteCount(int32_t value) {
    SetInt(kInviteCount, value);
}
int32_t OV_Profile::RatingsShowCount() {
    return GetInt(kRatingsShowCount);
}
void OV_Profile::SetRatingsShowCount(int32_t value) {
    SetInt(kRatingsShowCount, value);
}
bool OV_Profile::CanShare() {
    return GetBool(kCanShare);
}
void OV_Profile::SetCanShare(bool value) {
    SetBool(kCanShare, value);
}
bool OV_Profile::CanInvite() {
    return GetBool(kCanInvite);
}
void OV_Profile::SetCanInvite(bool value) {
    SetBool(kCanInvite, value);
}
std::string OV_Profile::InstallCaches() {
    return GetString(kInstallCaches);
}
void OV_Profile::SetInstallCaches(std::string_view value) {
    SetString(kInstallCaches, value);
}
bool OV_Profile::Installed() {
    return GetBool(kInstalled);
}
void OV_Profile::SetInstalled(bool value) {
    SetBool(kInstalled, value);
}
bool OV_Profile::AlreadyRated() {
    return GetBool(kAlreadyRated);
}
void OV_Profile::SetAlreadyRated(bool value) {
    SetBool(kAlreadyRated, value);
}
bool OV_Profile::NeverRate() {
    return GetBool(kNeverRate);
}
void OV_Profile::SetNeverRate(bool value) {
    SetBool(kNeverRate, value);
}
int32_t OV_Profile::CreditsClaimed() {
    return GetInt(kCreditsClaimed);
}
void OV_Profile::SetCreditsClaimed(int32_t value) {
    SetInt(kCreditsClaimed, value);
}
std::string OV_Profile::InvitableFriendIDs() {
    return GetString(kInvitableFriendIDs);
}
void OV_Profile::SetInvitableFriendIDs(std::string_view value) {
    SetString(kInvitableFriendIDs, value);
}
std::string OV_Profile::CachedAds() {
    return GetString(kCachedAds);
}
void OV_Profile::SetCachedAds(std::string_view value) {
    SetString(kCachedAds, value);
}
std::string OV_Profile::CachedPromotions() {
    return GetString(kCachedPromotions);
}
void OV_Profile::SetCachedPromotions(std::string_view value) {
    SetString(kCachedPromotions, value);
}
std::string OV_Profile::ConfigLastUpdateTime() {
    return GetString(kConfigLastUpdateTime);
}
void OV_Profile::SetConfigLastUpdateTime(std::string_view value) {
    SetString(kConfigLastUpdateTime, value);
}
std::string OV_Profile::TournamentLastUpdateTime() {
    return GetString(kTournamentLastUpdateTime);
}
void OV_Profile::SetTournamentLastUpdateTime(std::string_view value) {
    SetString(kTournamentLastUpdateTime, value);
}
std::string OV_Profile::ConfigGame() {
    return GetString(kConfigGame);
}
void OV_Profile::SetConfigGame(std::string_view value) {
    SetString(kConfigGame, value);
}
std::string OV_Profile::ConfigIAP() {
    return GetString(kConfigIAP);
}
void OV_Profile::SetConfigIAP(std::string_view value) {
    SetString(kConfigIAP, value);
}
std::string OV_Profile::ConfigLocalisation() {
    return GetString(kConfigLocalisation);
}
void OV_Profile::SetConfigLocalisation(std::string_view value) {
    SetString(kConfigLocalisation, value);
}
std::string OV_Profile::ConfigOrvantaLocalisation() {
    return GetString(kConfigOrvantaLocalisation);
}
void OV_Profile::SetConfigOrvantaLocalisation(std::string_view value) {
    SetString(kConfigOrvantaLocalisation, value);
}
std::string OV_Profile::ConfigGlobalSettings() {
    return GetString(kConfigGlobalSettings);
}
void OV_Profile::SetConfigGlobalSettings(std::string_view value) {
    SetString(kConfigGlobalSettings, value);
}

}  // namespace Orvanta
