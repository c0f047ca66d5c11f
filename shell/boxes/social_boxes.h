#pragma once
// The social-network login and reward components. The social-network client behind them
// is not part of this application (the facade's login does nothing and none of the
// events they hear is raised here), so they prepare the boxes and the reward message and
// have no visible effect of their own; nothing shows the boxes.

#include <string>

#include "engine/scene/scene.h"
#include "server_core/ov_event.h"
#include "server_core/ov_types.h"
#include "shell/boxes/hud_box.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"

namespace shell {

// Joins one of the server client's flag events while its owner is enabled.
class FlagEventJoin {
  public:
    void Join(Orvanta::OV_Event<bool>& event, std::function<void(bool)> callback);
    void Leave();
    ~FlagEventJoin() { Leave(); }

  private:
    Orvanta::OV_Event<bool>* event_ = nullptr;
    Orvanta::OV_Event<bool>::Id id_ = 0;
};

// Hides the scene's busy indicator box; a scene without one is logged and skipped.
void HideBusyIndicator();

// The social network's sharing, invitations and reward message.
class FacebookManager : public engine::Component {
  public:
    // The coins of a watched rewarded video, shown in the reward message.
    static constexpr int kRewardCoins = 50;

    std::string strTitle;
    std::string strDescription;
    bool bSharing = false;
    int numFriends = 0;

    static FacebookManager* instance();

    void onUserRegistered(bool) {}
    // Shows the reward message: "ID_Reward_Video" with the coins in place of "{0}".
    void onCoinsRewarded(bool val);
    void ShareOnFacebook(const std::string&, const std::string&) {}
    void ShareScoresOnFacebook(int) {}
    void InviteFriends() {}
    void WatchRewardedAds() {}

    bool callbackUpdateCreditsFBShare(const Orvanta::Request& request);
    bool callbackUpdateCreditsFBInvite(const Orvanta::Request& request);
    bool callBackUpdateCredits(const Orvanta::Request& request);

    void OnEnable() override;
    void OnDisable() override;

  private:
    FlagEventJoin userRegistered_;
    FlagEventJoin coinsRewarded_;
};

// The social login box: its button signs in with the social network.
class Box_FBLogin : public HUDBox {
  public:
    engine::Ref<UI_Button> btnFBLogin;

    Box_FBLogin();

    static Box_FBLogin* instance();

    void Started() override;
    void OnScriptEnable() override;
    void OnScriptDisable() override;
    // Nothing while a platform user is signed in; otherwise hides the box, shows the
    // busy indicator and starts the social login.
    void onFBLogin();
    void onUserRegistered(bool val);
    void onCancelledLogin(bool val);

  private:
    FlagEventJoin userRegistered_;
    FlagEventJoin cancelledLogin_;
};

// The single-sign-on box.
class Box_SSOLogin : public HUDBox {
  public:
    engine::Ref<FontSelector> txtStatus;

    Box_SSOLogin();

    static Box_SSOLogin* instance();

    void Started() override;
    bool callbackAuthenticate(const Orvanta::Request&) { return false; }
    bool callbackLogout(const Orvanta::Request& request);
};

// A box that offers the social login; its button closes it.
class UI_LoginWithFacebookBox : public HUDBox {
  public:
    engine::Ref<UI_Button> btnLogin;

    UI_LoginWithFacebookBox();

    static UI_LoginWithFacebookBox* instance();

    void Started() override;
    void onFacebookLogin() { Hide(); }
    void OnFacebookLoggedIn(bool val);
};

}  // namespace shell
