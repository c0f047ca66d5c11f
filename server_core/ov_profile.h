#pragma once
// The server client's own catalogue of stored preferences: one static property per key
// over the device's preference store (the access token over the credential store).
// Several keys are shared with the application's catalogues, so a value written through
// either is read through the other. A missing key reads as "", 0 or false; a flag is
// stored as the integer 1 or 0; every write is saved at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvanta {

class OV_Profile {
  public:
    OV_Profile() = default;

    // The key names, exactly as stored.
    static constexpr const char* kAccessToken = "AccessToken";
    static constexpr const char* kUser = "User";
    static constexpr const char* kParticipant = "Participant";
    // Shared with the application's profile: the body of the latest registration.
    static constexpr const char* kRegistrationData = "RegistrationData";
    static constexpr const char* kFriends = "Friends";
    static constexpr const char* kFriendIDs = "FriendIDs";
    static constexpr const char* kFriendRequests = "FriendRequests";
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kClan = "Clan";
    static constexpr const char* kConfiguration = "Configuration";
    static constexpr const char* kGamesPlayed = "GamesPlayed";
    static constexpr const char* kBlocksList = "BlocksList";
    static constexpr const char* kSocialProfile = "SocialProfile";
    static constexpr const char* kSession = "Session";
    static constexpr const char* kESports = "ESports";
    static constexpr const char* kGameSessions = "GameSessions";
    static constexpr const char* kRankings = "Rankings";
    static constexpr const char* kPrefTournament = "prefTournament";
    static constexpr const char* kPrefTournamenRankings = "prefTournamenRankings";
    static constexpr const char* kIntroDone = "IntroDone";
    static constexpr const char* kCurAds = "CurAds";
    static constexpr const char* kCurPromotion = "CurPromotion";
    static constexpr const char* kShareCount = "ShareCount";
    static constexpr const char* kInviteCount = "InviteCount";
    static constexpr const char* kRatingsShowCount = "RatingsShowCount";
    static constexpr const char* kCanShare = "CanShare";
    static constexpr const char* kCanInvite = "CanInvite";
    static constexpr const char* kLocale = "Locale";
    static constexpr const char* kInstallCaches = "InstallCaches";
    static constexpr const char* kInstalled = "Installed";
    static constexpr const char* kAlreadyRated = "AlreadyRated";
    static constexpr const char* kNeverRate = "NeverRate";
    static constexpr const char* kCreditsClaimed = "CreditsClaimed";
    static constexpr const char* kInvitableFriendIDs = "InvitableFriendIDs";
    static constexpr const char* kCachedAds = "CachedAds";
    static constexpr const char* kCachedPromotions = "CachedPromotions";
    static constexpr const char* kConfigLastUpdateTime = "ConfigLastUpdateTime";
    static constexpr const char* kTournamentLastUpdateTime = "TournamentLastUpdateTime";
    static constexpr const char* kConfigGame = "ConfigGame";
    static constexpr const char* kConfigIAP = "ConfigIAP";
    static constexpr const char* kConfigLocalisation = "ConfigLocalisation";
    static constexpr const char* kConfigOrvantaLocalisation = "ConfigOrvantaLocalisation";
    static constexpr const char* kConfigGlobalSettings = "ConfigGlobalSettings";

    static std::string AccessToken();
    static void SetAccessToken(std::string_view value);
    static std::string User();
    static void SetUser(std::string_view value);
    static std::string Participant();
    static void SetParticipant(std::string_view value);
    static std::string RegistrationData();
    static void SetRegistrationData(std::string_view value);
    static std::string Friends();
    static void SetFriends(std::string_view value);
    static std::string FriendIDs();
    static void SetFriendIDs(std::string_view value);
    static std::string FriendRequests();
    static void SetFriendRequests(std::string_view value);
    static std::string Player();
    static void SetPlayer(std::string_view value);
    static std::string Clan();
    static void SetClan(std::string_view value);
    static std::string Configuration();
    static void SetConfiguration(std::string_view value);
    static std::string GamesPlayed();
    static void SetGamesPlayed(std::string_view value);
    static std::string BlocksList();
    static void SetBlocksList(std::string_view value);
    static std::string Session();
    static void SetSession(std::string_view value);
    static std::string ESports();
    static void SetESports(std::string_view value);
    static std::string GameSessions();
    static void SetGameSessions(std::string_view value);
    static std::string Rankings();
    static void SetRankings(std::string_view value);
    static std::string Tournament();
    static void SetTournament(std::string_view value);
    static std::string TournamenRankingst();
    static void SetTournamenRankingst(std::string_view value);
    static bool IntroDone();
    static void SetIntroDone(bool value);
    static int32_t CurAds();
    static void SetCurAds(int32_t value);
    static int32_t CurPromotion();
    static void SetCurPromotion(int32_t value);
    static int32_t ShareCount();
    static void SetShareCount(int32_t value);
    static int32_t InviteCount();
    static void SetInviteCount(int32_t value);
    static int32_t RatingsShowCount();
    static void SetRatingsShowCount(int32_t value);
    static bool CanShare();
    static void SetCanShare(bool value);
    static bool CanInvite();
    static void SetCanInvite(bool value);
    static std::string Locale();
    static void SetLocale(std::string_view value);
    static std::string InstallCaches();
    static void SetInstallCaches(std::string_view value);
    static bool Installed();
    static void SetInstalled(bool value);
    static bool AlreadyRated();
    static void SetAlreadyRated(bool value);
    static bool NeverRate();
    static void SetNeverRate(bool value);
    static int32_t CreditsClaimed();
    static void SetCreditsClaimed(int32_t value);
    static std::string InvitableFriendIDs();
    static void SetInvitableFriendIDs(std::string_view value);
    static std::string CachedAds();
    static void SetCachedAds(std::string_view value);
    static std::string CachedPromotions();
    static void SetCachedPromotions(std::string_view value);
    static std::string ConfigLastUpdateTime();
    static void SetConfigLastUpdateTime(std::string_view value);
    static std::string TournamentLastUpdateTime();
    static void SetTournamentLastUpdateTime(std::string_view value);
    static std::string ConfigGame();
    static void SetConfigGame(std::string_view value);
    static std::string ConfigIAP();
    static void SetConfigIAP(std::string_view value);
    static std::string ConfigLocalisation();
    static void SetConfigLocalisation(std::string_view value);
    static std::string ConfigOrvantaLocalisation();
    static void SetConfigOrvantaLocalisation(std::string_view value);
    static std::string ConfigGlobalSettings();
    static void SetConfigGlobalSettings(std::string_view value);

    // The typed access the properties share.
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace Orvanta
