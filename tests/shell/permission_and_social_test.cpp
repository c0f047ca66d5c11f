// The phone-state permission check, its answer's log line and warning box, and the
// social-network boxes and reward message.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/http.h"

#include "server_core/orvanta_manager.h"
#include "server_core/ov_events.h"
#include "server_core/ov_profile.h"
#include "shell/boxes/busy_indicator_box.h"
#include "shell/boxes/social_boxes.h"
#include "shell/boxes/ui_message_box.h"
#include "shell/platform/permissions_manager.h"
#include "tests/shell/box_scene.h"
#include "tests/support/fake_java_host.h"

using namespace shell;

using namespace box_test;
using tavik_test::WithHost;

namespace {

// The tests read the EN column. Its texts differ from the IDs, so the right words in a box prove
// that the lookup took place. The reward text has two placeholders so that a test can show which
// one is filled.
const char* kPermissionTable = R"({"Sheet1":[
  {"ID":"ID_Warning!","EN":"Warning!","UNICODE":"သတိပေးချက်!"},
  {"ID":"ID_NeedSMSPermission","EN":"Phone state needed","UNICODE":"ဖုန်း"},
  {"ID":"ID_Reward_Video","EN":"You earned {0} coins, {1} stays","UNICODE":"{0}"},
  {"ID":"ID_Successful","EN":"Successful","UNICODE":"အောင်မြင်ပါသည်"},
  {"ID":"ID_Error","EN":"Error","UNICODE":"အမှား"},
  {"ID":"ID_ConnectionError","EN":"No connection","UNICODE":"မရ"}
]})";

const std::string kPhoneState = "android.permission.READ_PHONE_STATE";
// The log line gives the permission without its prefix, while the bridge calls carry the full name
// in kPhoneState.
const std::string kRequestLine =
    "Requesting a new permission request since it's not granted yet : READ_PHONE_STATE";

// Builds one answer in the JSON form the permission callback takes: Record("a.CAMERA", 0) gives
// {"Permission":"a.CAMERA","RawStatus":0}. Several answers go into one call joined with "|". The
// name is pasted in as it stands, so it must hold no quotes or backslashes.
std::string Record(const std::string& permission, int rawStatus) {
    return R"({"Permission":")" + permission + R"(","RawStatus":)" + std::to_string(rawStatus) +
           "}";
}

struct PermissionScene : BoxScene {
    PermissionsManager* permissions = nullptr;
    UI_MessageBox* messageBox = nullptr;

    // Runs "more" inside the same load, after the PermissionsManager exists, so a derived
    // fixture's objects start together with the rest. The table is swapped in during the load,
    // before a test reads any text. The function returns void because gtest's ASSERT macros need
    // that.
    void LoadWith(const std::function<void()>& more = nullptr) {
        Load([this, more] {
            localisation->LanguageConfig = kPermissionTable;
            permissions = engine::GameObject::Create("PermissionsManager", canvas)
                              ->AddComponent<PermissionsManager>();
            if (more)
                more();
        });
        messageBox = UI_MessageBox::instance();
        ASSERT_TRUE(messageBox);
        driver.RunFor(1.0);  // the boxes' hides at start are done
    }
    bool BoxShowing() const { return messageBox->bActive; }
};

}  // namespace

TEST(PermissionLog, EachStatusHasItsNameAndTheAnswerOneLine) {
    // 0 and -1 have names; another number is logged as its digits, so 1 gives "1" and -7 gives
    // "-7".
    const struct {
        int raw;
        const char* name;
    } cases[] = {{0, "PERMISSION_GRANTED"}, {-1, "PERMISSION_DENIED"}, {1, "1"}, {-7, "-7"}};
    for (const auto& c : cases)
        EXPECT_EQ(PermissionStatusName(c.raw), c.name) << c.raw;

    // A record adds a line of its own, led by a line break, in the order given. The raw number
    // follows the name in brackets, and the flag is spelt True or False with a capital, so a plain
    // 1 or 0 would not match.
    Orvanta::OV_Events::PermissionResults results{{"a.CAMERA", 0, false}, {kPhoneState, -1, true}};
    EXPECT_EQ(PermissionAnswerLogText(results),
              "Results for premission request:"
              "\nPermission: a.CAMERA, Result: PERMISSION_GRANTED (0), CanNotAskAgain: False"
              "\nPermission: android.permission.READ_PHONE_STATE, Result: PERMISSION_DENIED (-1), "
              "CanNotAskAgain: True");
}

TEST_F(PermissionScene, TheCheckAsksTheBridgeAndRequestsOnlyWhatMayBeRequested) {
    LoadWith();
    // Off Android nothing is asked and nothing is logged.
    permissions->CheckForPermissions();
    EXPECT_FALSE(log.Contains(kRequestLine));

    // Status 0 ends the check without a log line. The other three all log the request line, but 2
    // alone goes on to RequestPermissions; 1 and -1 stop after the log.
    const struct {
        int status;
        bool logged;
        bool requested;
    } cases[] = {{0, false, false}, {2, true, true}, {1, true, false}, {-1, true, false}};
    for (const auto& c : cases) {
        // A new host for each status starts with an empty call list, so front() is this pass's
        // status query. Where no request follows, back() is some other call and the comparison
        // gives false. The ASSERT keeps both from being used on an empty list.
        WithHost android;
        android.host->intAnswer = c.status;
        engine::Log::ClearCapture();
        permissions->CheckForPermissions();
        ASSERT_FALSE(android.host->calls.empty());
        EXPECT_EQ(android.host->calls.front(), "GetPermissionStatus|" + kPhoneState) << c.status;
        EXPECT_EQ(log.Contains(kRequestLine), c.logged) << c.status;
        const bool requested = android.host->calls.back() == "RequestPermissions|" + kPhoneState;
        EXPECT_EQ(requested, c.requested) << c.status;
    }
}

TEST_F(PermissionScene, ADenialForGoodOffersTheSettingsPageWithCode7) {
    LoadWith();
    // The host is put in after loading, so the scene starts up as it does off Android and the call
    // list holds what the answer and the tap cause.
    WithHost android;
    android.host->boolAnswer = false;  // no rationale: the user said "never ask again"
    Orvanta::OV_Events::FireAndroidPermissionCallback(Record(kPhoneState, -1));
    EXPECT_TRUE(log.Contains("Results for premission request:\nPermission: " + kPhoneState +
                             ", Result: PERMISSION_DENIED (-1), CanNotAskAgain: True"));
    ASSERT_TRUE(BoxShowing());
    // The code goes out with the box and comes back to the PermissionsManager when OK is pressed;
    // OnlyCode7OpensTheSettingsPage checks that last step by itself.
    EXPECT_EQ(messageBox->returnedCode, 7);
    EXPECT_EQ(messageBox->txtTitle->Text(), "Warning!");
    EXPECT_EQ(messageBox->txtDescription->Text(), "Phone state needed");
    EXPECT_TRUE(messageBox->btnBack->gameObject()->activeInHierarchy());  // OK and cancel

    driver.RunFor(0.8);  // the box's buttons take taps
    messageBox->btnEnter->btnMain->Press();
    driver.Tick();
    EXPECT_EQ(android.host->calls.back(), "GotoAppSettings");
}

TEST_F(PermissionScene, OneBoxForAnyNumberOfDenialsAndNoneWithout) {
    LoadWith();
    WithHost android;
    android.host->boolAnswer = false;
    // A granted permission is logged with CanNotAskAgain False even though the host is set to
    // answer false about the rationale, and it shows no box.
    Orvanta::OV_Events::FireAndroidPermissionCallback(Record("a.CAMERA", 0));
    EXPECT_TRUE(log.Contains("CanNotAskAgain: False"));
    EXPECT_FALSE(BoxShowing());

    engine::Log::ClearCapture();
    // One granted and one denied answer in a single call lead to one box. The log was cleared
    // first, so the count covers this call alone.
    Orvanta::OV_Events::FireAndroidPermissionCallback(Record("a.CAMERA", 0) + "|" +
                                                      Record(kPhoneState, -1));
    EXPECT_EQ(log.Count("Showing Message box"), 1u);
    EXPECT_TRUE(BoxShowing());
}

TEST_F(PermissionScene, OnlyCode7OpensTheSettingsPage) {
    LoadWith();
    WithHost android;
    // The handler is called directly, without a box. The reward message, for one, carries code 1;
    // taking that for 7 would send the user to the settings page. Comparing the whole list below
    // also shows that 7 makes exactly one call.
    for (int code : {0, 1, 2, 3, 8})
        permissions->onMessageBoxOKClicked(code);
    EXPECT_TRUE(android.host->calls.empty());
    permissions->onMessageBoxOKClicked(7);
    EXPECT_EQ(android.host->calls, std::vector<std::string>{"GotoAppSettings"});
}

TEST_F(PermissionScene, ADisabledCheckHearsNoAnswer) {
    LoadWith();
    WithHost android;
    android.host->boolAnswer = false;
    // The answer is the same as in the test of a denial for good, so the inactive object is what
    // accounts for the silence. Even the log line is absent: the event is not heard at all, rather
    // than heard and left without a box.
    permissions->gameObject()->SetActive(false);
    Orvanta::OV_Events::FireAndroidPermissionCallback(Record(kPhoneState, -1));
    EXPECT_FALSE(log.Contains("Results for premission request:"));
    EXPECT_FALSE(BoxShowing());
}

TEST(PermissionWithoutBoxes, AMissingMessageOrBusyBoxIsLoggedAndSkipped) {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    // Set up by hand instead of through PermissionScene, whose LoadWith insists on a message box.
    // The answer is still logged, so a scene without boxes loses the prompt but not the record.
    engine::HeadlessDriver driver;
    WithHost android;
    android.host->boolAnswer = false;
    FacebookManager* facebook = nullptr;
    driver.RegisterScene("Bare", [&](engine::Scene&) {
        engine::GameObject::Create("PermissionsManager")->AddComponent<PermissionsManager>();
        facebook = engine::GameObject::Create("Facebook")->AddComponent<FacebookManager>();
    });
    driver.LoadScene("Bare");
    driver.Tick();
    Orvanta::OV_Events::FireAndroidPermissionCallback(Record(kPhoneState, -1));
    EXPECT_TRUE(log.Contains("CanNotAskAgain: True"));
    EXPECT_TRUE(log.Contains("Could not locate an UI_MessageBox object."));

    // A null request is accepted here: the callback logs the missing busy box and returns false.
    // The reward event after it has no check of its own; the test passes if the call returns.
    EXPECT_FALSE(facebook->callBackUpdateCredits(nullptr));
    EXPECT_TRUE(log.Contains("Could not locate an BusyIndicatorBox object."));
    Orvanta::OV_AdsEvents::FireCoinsRewardedEvent(true);  // the reward box: skipped too
}

namespace {

struct SocialScene : PermissionScene {
    Box_FBLogin* fbLogin = nullptr;
    UI_LoginWithFacebookBox* loginBox = nullptr;
    FacebookManager* facebook = nullptr;
    BusyIndicatorBox* busy = nullptr;

    // Going through LoadWith means both login boxes have finished their hide at start when this
    // returns. Their buttons are assigned during the build, before the clock runs.
    void LoadSocial() {
        LoadWith([this] {
            auto fb = box_builders::BoxWindow("Box_FBLogin", canvas, {560, 300, 800, 480});
            fbLogin = fb.box->AddComponent<Box_FBLogin>();
            fbLogin->btnFBLogin = box_builders::Button("Login", fb.window, {40, 40, 300, 100}, "");
            auto lf = box_builders::BoxWindow("LoginBox", canvas, {560, 300, 800, 480});
            loginBox = lf.box->AddComponent<UI_LoginWithFacebookBox>();
            loginBox->btnLogin = box_builders::Button("Login", lf.window, {40, 40, 300, 100}, "");
            facebook =
                engine::GameObject::Create("Facebook", canvas)->AddComponent<FacebookManager>();
        });
        busy = BusyIndicatorBox::instance();
        ASSERT_TRUE(busy);
    }
    // The wait comes first because the buttons of a freshly shown box do not take presses at once,
    // and an early press would be lost. One frame follows the press before the checks read its
    // effect.
    void Tap(UI_Button* button) {
        driver.RunFor(0.8);
        button->btnMain->Press();
        driver.Tick();
    }
};

}  // namespace

TEST_F(SocialScene, TheLoginBoxesShowAndTheirButtonsHideThem) {
    LoadSocial();
    EXPECT_FALSE(fbLogin->bActive);  // hidden at start
    fbLogin->Show();
    driver.RunFor(0.5);
    EXPECT_TRUE(fbLogin->bActive);
    Tap(fbLogin->btnFBLogin.get());
    EXPECT_FALSE(fbLogin->bActive);
    EXPECT_TRUE(busy->bActive);  // it waits for a social login that never answers

    loginBox->Show();
    driver.RunFor(0.5);
    EXPECT_TRUE(loginBox->bActive);
    Tap(loginBox->btnLogin.get());
    EXPECT_FALSE(loginBox->bActive);
}

TEST_F(SocialScene, ASignedInUserSeesTheSocialLoginDoNothing) {
    LoadSocial();
    // User, player and token are all stored before the login is tried. The handler is then called
    // directly and must change nothing: the box stays up and no wait starts.
    Orvanta::OV_Profile::SetUser(R"({"id":"u1"})");
    Orvanta::OV_Profile::SetPlayer(R"({"id":"p1"})");
    Orvanta::OV_Profile::SetAccessToken("token-1");
    fbLogin->Show();
    driver.RunFor(0.5);
    fbLogin->onFBLogin();
    driver.Tick();
    EXPECT_TRUE(fbLogin->bActive);
    EXPECT_FALSE(busy->bActive);
}

TEST_F(SocialScene, ASocialSignInRefreshesThePlayerAndEndsTheWait) {
    LoadSocial();
    fbLogin->Show();
    driver.RunFor(0.5);
    fbLogin->onFBLogin();
    driver.RunFor(0.5);
    // The wait must be under way before the event, or the false read afterwards would prove
    // nothing.
    ASSERT_TRUE(busy->bActive);
    int refreshes = 0;
    // The handler refers to the local counter, so it is removed before the counter goes out of
    // scope. A count of exactly 1 shows that one sign-in does not refresh the player twice.
    auto id = Orvanta::OV_Events::onPlayerRefresh.Add([&](const bool&) { ++refreshes; });
    Orvanta::OV_Events::FireUserRegisteredEvent(true);
    Orvanta::OV_Events::onPlayerRefresh.Remove(id);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(busy->bActive);

    // A cancelled login ends the wait too.
    busy->Show();
    driver.RunFor(0.5);
    Orvanta::OV_Events::FireOnCancelledLogin(true);
    EXPECT_FALSE(busy->bActive);
}

TEST_F(SocialScene, TheRewardMessageIsLocalisedWithTheCoinsInPlaceOfTheFirstArgument) {
    LoadSocial();
    // The reward is 50 coins, so "You earned {0} coins, {1} stays" becomes "You earned 50 coins,
    // {1} stays": a placeholder without an argument is left as it is. Code 1 keeps OK on this
    // message from opening the settings page.
    Orvanta::OV_AdsEvents::FireCoinsRewardedEvent(true);
    ASSERT_TRUE(messageBox->bActive);
    EXPECT_EQ(messageBox->txtTitle->Text(), "Successful");
    EXPECT_EQ(messageBox->txtDescription->Text(), "You earned 50 coins, {1} stays");
    EXPECT_EQ(messageBox->returnedCode, 1);
    EXPECT_FALSE(messageBox->btnBack->gameObject()->activeInHierarchy());  // type OK
}

TEST_F(SocialScene, ShareRepliesShowOurOwnTextsNeverTheServersBody) {
    LoadSocial();
    // The body holds words the test would recognise if they turned up in the box. The callbacks
    // return false on success and failure alike, so the box's title, not the return value, tells
    // the two apart.
    auto reply = std::make_shared<engine::WebRequest>();
    reply->isDone = true;
    reply->responseCode = 200;
    reply->text = R"({"secret":"<b>server body</b>"})";
    EXPECT_FALSE(facebook->callbackUpdateCreditsFBShare(reply));
    ASSERT_TRUE(messageBox->bActive);
    EXPECT_EQ(messageBox->txtTitle->Text(), "Successful");
    EXPECT_EQ(messageBox->txtDescription->Text().find("server body"), std::string::npos);

    // responseCode is still 200 here, so the error text alone makes the reply a failure.
    reply->error = "HTTP/1.1 500 Internal Server Error";
    FacebookManager* manager = facebook;
    const std::function<bool()> calls[] = {
        [&] { return manager->callbackUpdateCreditsFBShare(reply); },
        [&] { return manager->callbackUpdateCreditsFBInvite(reply); }};
    for (const auto& call : calls) {
        // Puts the previous message away so that share and invite each have to show the box from
        // hidden.
        messageBox->Hide(true);
        EXPECT_FALSE(call());
        EXPECT_EQ(messageBox->txtTitle->Text(), "Error");
        EXPECT_EQ(messageBox->txtDescription->Text(), "No connection");
    }
}
