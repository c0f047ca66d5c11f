#pragma once
// The server client's own catalogue of stored preferences: one static property per key
// over the device's preference store (the access token over the credential store).
// Several keys are shared with the application's catalogues, so a value written through
// either is read through the other. A missing key reads as "", 0 or false; a flag is
// stored as the integer 1 or 0; every write is saved at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/preference_key.h"
#include "server_core/stored_keys.h"

namespace Orvanta {

// Groups the catalogue under one name. To add a value, declare its name, then its key, then its
// property: the in-class initialiser of a key can use just those names that are declared above it.
class OV_Profile {
  public:
    // The constants, keys and typed accessors are static, so an object of this class carries no
    // values of its own and two objects see the same stored data.
    OV_Profile() = default;

    // The key names, exactly as stored, and their keys (type and what a missing key reads as).
    static constexpr const char* kAccessToken = StoredKeys::kAccessToken;
    // Taking the name from the shared key keeps both catalogues on the same entry. data() hands
    // over a bare pointer without a length, so the shared name must end in a null character, as a
    // string literal does.
    static constexpr const char* kUser = StoredKeys::User.name.data();
    // Names written out here are the stored names themselves. Changing the text, even its case,
    // makes a value saved under the old name read as missing.
    static constexpr const char* kParticipant = "Participant";
    // Shared with the application's profile: the body of the latest registration.
    static constexpr const char* kRegistrationData = StoredKeys::RegistrationData.name.data();
    static constexpr const char* kFriends = StoredKeys::Friends.name.data();
    static constexpr const char* kFriendIDs = "FriendIDs";
    static constexpr const char* kFriendRequests = "FriendRequests";
    static constexpr const char* kPlayer = StoredKeys::Player.name.data();
    static constexpr const char* kClan = "Clan";
    static constexpr const char* kConfiguration = "Configuration";
    static constexpr const char* kGamesPlayed = "GamesPlayed";
    static constexpr const char* kBlocksList = "BlocksList";
    static constexpr const char* kSocialProfile = "SocialProfile";
    static constexpr const char* kSession = "Session";
    static constexpr const char* kESports = "ESports";
    static constexpr const char* kGameSessions = "GameSessions";
    static constexpr const char* kRankings = "Rankings";
    // This entry and the next begin with a lower-case "pref", and their properties carry other
    // names: Tournament reads what is stored as "prefTournament". Search by key, not by property
    // name, when tracing a stored value.
    static constexpr const char* kPrefTournament = "prefTournament";
    // The spelling is part of the stored name, so it has to stay as it is for saved values to be
    // found.
    static constexpr const char* kPrefTournamenRankings = "prefTournamenRankings";
    static constexpr const char* kIntroDone = StoredKeys::IntroDone.name.data();
    static constexpr const char* kCurAds = "CurAds";
    static constexpr const char* kCurPromotion = "CurPromotion";
    static constexpr const char* kShareCount = "ShareCount";
    static constexpr const char* kInviteCount = "InviteCount";
    static constexpr const char* kRatingsShowCount = "RatingsShowCount";
    static constexpr const char* kCanShare = "CanShare";
    static constexpr const char* kCanInvite = "CanInvite";
    static constexpr const char* kLocale = StoredKeys::Locale.name.data();
    static constexpr const char* kInstallCaches = StoredKeys::InstallCaches.name.data();
    static constexpr const char* kInstalled = StoredKeys::Installed.name.data();
    static constexpr const char* kAlreadyRated = "AlreadyRated";
    static constexpr const char* kNeverRate = "NeverRate";
    static constexpr const char* kCreditsClaimed = "CreditsClaimed";
    static constexpr const char* kInvitableFriendIDs = "InvitableFriendIDs";
    static constexpr const char* kCachedAds = "CachedAds";
    static constexpr const char* kCachedPromotions = "CachedPromotions";
    static constexpr const char* kConfigLastUpdateTime =
        StoredKeys::ConfigLastUpdateTime.name.data();
    static constexpr const char* kTournamentLastUpdateTime = "TournamentLastUpdateTime";
    static constexpr const char* kConfigGame = StoredKeys::ConfigGame.name.data();
    static constexpr const char* kConfigIAP = StoredKeys::ConfigIAP.name.data();
    static constexpr const char* kConfigLocalisation = "ConfigLocalisation";
    static constexpr const char* kConfigOrvantaLocalisation = "ConfigOrvantaLocalisation";
    static constexpr const char* kConfigGlobalSettings = "ConfigGlobalSettings";

    // A reference, not a second key: value type and missing-value behaviour come from StoredKeys,
    // and a change made there applies here as well. Looking up UserKey or StoredKeys::User reaches
    // the same object.
    static constexpr const auto& UserKey = StoredKeys::User;
    static constexpr const auto& RegistrationDataKey = StoredKeys::RegistrationData;
    // The template argument fixes how the value is stored and read. Text keys like this one give
    // "" when nothing was saved, so a caller cannot tell a missing value from a saved empty one.
    static constexpr engine::PreferenceKey<std::string> ParticipantKey{kParticipant};
    static constexpr const auto& FriendsKey = StoredKeys::Friends;
    static constexpr engine::PreferenceKey<std::string> FriendIDsKey{kFriendIDs};
    static constexpr engine::PreferenceKey<std::string> FriendRequestsKey{kFriendRequests};
    static constexpr const auto& PlayerKey = StoredKeys::Player;
    static constexpr engine::PreferenceKey<std::string> ClanKey{kClan};
    static constexpr engine::PreferenceKey<std::string> ConfigurationKey{kConfiguration};
    static constexpr engine::PreferenceKey<std::string> GamesPlayedKey{kGamesPlayed};
    static constexpr engine::PreferenceKey<std::string> BlocksListKey{kBlocksList};
    static constexpr engine::PreferenceKey<std::string> SessionKey{kSession};
    static constexpr engine::PreferenceKey<std::string> ESportsKey{kESports};
    static constexpr engine::PreferenceKey<std::string> GameSessionsKey{kGameSessions};
    static constexpr engine::PreferenceKey<std::string> RankingsKey{kRankings};
    static constexpr engine::PreferenceKey<std::string> PrefTournamentKey{kPrefTournament};
    static constexpr engine::PreferenceKey<std::string> PrefTournamenRankingsKey{
        kPrefTournamenRankings};
    static constexpr const auto& IntroDoneKey = StoredKeys::IntroDone;
    // A whole number, while CachedAds further down is text; the two are separate entries and
    // writing one leaves the other untouched. The same holds for CurPromotion and
    // CachedPromotions.
    static constexpr engine::PreferenceKey<std::int32_t> CurAdsKey{kCurAds};
    static constexpr engine::PreferenceKey<std::int32_t> CurPromotionKey{kCurPromotion};
    // Counters start at 0 without any set-up, because a missing key reads as 0. The key itself
    // does no counting: raising it takes a read followed by a write of the new value.
    static constexpr engine::PreferenceKey<std::int32_t> ShareCountKey{kShareCount};
    static constexpr engine::PreferenceKey<std::int32_t> InviteCountKey{kInviteCount};
    static constexpr engine::PreferenceKey<std::int32_t> RatingsShowCountKey{kRatingsShowCount};
    // Reads as false until it has been written, so a flag that should start out true has to be
    // stored explicitly first.
    static constexpr engine::PreferenceKey<bool> CanShareKey{kCanShare};
    static constexpr engine::PreferenceKey<bool> CanInviteKey{kCanInvite};
    static constexpr const auto& LocaleKey = StoredKeys::Locale;
    static constexpr const auto& InstallCachesKey = StoredKeys::InstallCaches;
    static constexpr const auto& InstalledKey = StoredKeys::Installed;
    static constexpr engine::PreferenceKey<bool> AlreadyRatedKey{kAlreadyRated};
    static constexpr engine::PreferenceKey<bool> NeverRateKey{kNeverRate};
    // Kept as a 32-bit number, not as a flag, so it is read with CreditsClaimed or GetInt and not
    // with GetBool.
    static constexpr engine::PreferenceKey<std::int32_t> CreditsClaimedKey{kCreditsClaimed};
    static constexpr engine::PreferenceKey<std::string> InvitableFriendIDsKey{kInvitableFriendIDs};
    static constexpr engine::PreferenceKey<std::string> CachedAdsKey{kCachedAds};
    static constexpr engine::PreferenceKey<std::string> CachedPromotionsKey{kCachedPromotions};
    static constexpr const auto& ConfigLastUpdateTimeKey = StoredKeys::ConfigLastUpdateTime;
    // The time is held as text, so "" stands for no update recorded yet. Code that parses it has
    // to deal with the empty string first.
    static constexpr engine::PreferenceKey<std::string> TournamentLastUpdateTimeKey{
        kTournamentLastUpdateTime};
    static constexpr const auto& ConfigGameKey = StoredKeys::ConfigGame;
    static constexpr const auto& ConfigIAPKey = StoredKeys::ConfigIAP;
    // The localisation entries here and below are independent texts under three different names;
    // storing one does not refresh the others.
    static constexpr engine::PreferenceKey<std::string> ConfigLocalisationKey{kConfigLocalisation};
    static constexpr engine::PreferenceKey<std::string> ConfigOrvantaLocalisationKey{
        kConfigOrvantaLocalisation};
    static constexpr engine::PreferenceKey<std::string> ConfigGlobalSettingsKey{
        kConfigGlobalSettings};

    // Has no PreferenceKey, since it reads the credential store under kAccessToken. Calling
    // GetString with that name would look in the preference store instead and miss the token.
    static std::string AccessToken();
    static void SetAccessToken(std::string_view value);
    // The arguments are the getter's name, the setter's name and the key behind both. Getter and
    // setter must share one key, or a written value would not be read back.
    TAVIK_PREFERENCE_PROPERTY(User, SetUser, UserKey)
    TAVIK_PREFERENCE_PROPERTY(Participant, SetParticipant, ParticipantKey)
    TAVIK_PREFERENCE_PROPERTY(RegistrationData, SetRegistrationData, RegistrationDataKey)
    TAVIK_PREFERENCE_PROPERTY(Friends, SetFriends, FriendsKey)
    TAVIK_PREFERENCE_PROPERTY(FriendIDs, SetFriendIDs, FriendIDsKey)
    TAVIK_PREFERENCE_PROPERTY(FriendRequests, SetFriendRequests, FriendRequestsKey)
    TAVIK_PREFERENCE_PROPERTY(Player, SetPlayer, PlayerKey)
    TAVIK_PREFERENCE_PROPERTY(Clan, SetClan, ClanKey)
    TAVIK_PREFERENCE_PROPERTY(Configuration, SetConfiguration, ConfigurationKey)
    TAVIK_PREFERENCE_PROPERTY(GamesPlayed, SetGamesPlayed, GamesPlayedKey)
    TAVIK_PREFERENCE_PROPERTY(BlocksList, SetBlocksList, BlocksListKey)
    TAVIK_PREFERENCE_PROPERTY(Session, SetSession, SessionKey)
    TAVIK_PREFERENCE_PROPERTY(ESports, SetESports, ESportsKey)
    TAVIK_PREFERENCE_PROPERTY(GameSessions, SetGameSessions, GameSessionsKey)
    TAVIK_PREFERENCE_PROPERTY(Rankings, SetRankings, RankingsKey)
    TAVIK_PREFERENCE_PROPERTY(Tournament, SetTournament, PrefTournamentKey)
    TAVIK_PREFERENCE_PROPERTY(TournamenRankingst, SetTournamenRankingst, PrefTournamenRankingsKey)
    TAVIK_PREFERENCE_PROPERTY(IntroDone, SetIntroDone, IntroDoneKey)
    TAVIK_PREFERENCE_PROPERTY(CurAds, SetCurAds, CurAdsKey)
    TAVIK_PREFERENCE_PROPERTY(CurPromotion, SetCurPromotion, CurPromotionKey)
    TAVIK_PREFERENCE_PROPERTY(ShareCount, SetShareCount, ShareCountKey)
    TAVIK_PREFERENCE_PROPERTY(InviteCount, SetInviteCount, InviteCountKey)
    TAVIK_PREFERENCE_PROPERTY(RatingsShowCount, SetRatingsShowCount, RatingsShowCountKey)
    TAVIK_PREFERENCE_PROPERTY(CanShare, SetCanShare, CanShareKey)
    TAVIK_PREFERENCE_PROPERTY(CanInvite, SetCanInvite, CanInviteKey)
    static std::string Locale();
    // Writes the text unchanged, without checking it. Storing "" in effect resets the locale,
    // because Locale() then answers "mm".
    static void SetLocale(std::string_view value);
    TAVIK_PREFERENCE_PROPERTY(InstallCaches, SetInstallCaches, InstallCachesKey)
    TAVIK_PREFERENCE_PROPERTY(Installed, SetInstalled, InstalledKey)
    TAVIK_PREFERENCE_PROPERTY(AlreadyRated, SetAlreadyRated, AlreadyRatedKey)
    TAVIK_PREFERENCE_PROPERTY(NeverRate, SetNeverRate, NeverRateKey)
    TAVIK_PREFERENCE_PROPERTY(CreditsClaimed, SetCreditsClaimed, CreditsClaimedKey)
    TAVIK_PREFERENCE_PROPERTY(InvitableFriendIDs, SetInvitableFriendIDs, InvitableFriendIDsKey)
    TAVIK_PREFERENCE_PROPERTY(CachedAds, SetCachedAds, CachedAdsKey)
    TAVIK_PREFERENCE_PROPERTY(CachedPromotions, SetCachedPromotions, CachedPromotionsKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigLastUpdateTime, SetConfigLastUpdateTime,
                              ConfigLastUpdateTimeKey)
    TAVIK_PREFERENCE_PROPERTY(TournamentLastUpdateTime, SetTournamentLastUpdateTime,
                              TournamentLastUpdateTimeKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigGame, SetConfigGame, ConfigGameKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigIAP, SetConfigIAP, ConfigIAPKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigLocalisation, SetConfigLocalisation, ConfigLocalisationKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigOrvantaLocalisation, SetConfigOrvantaLocalisation,
                              ConfigOrvantaLocalisationKey)
    TAVIK_PREFERENCE_PROPERTY(ConfigGlobalSettings, SetConfigGlobalSettings,
                              ConfigGlobalSettingsKey)

    // The typed access the properties share.
    static std::string GetString(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    // The caller picks the type here, so it has to match the one declared for the key:
    // GetInt(kShareCount) reads the same entry as ShareCount(), whereas GetString is meant for the
    // text keys.
    static int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, int32_t value);
    // A false answer covers both a stored false and a key that was not written yet.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace Orvanta
