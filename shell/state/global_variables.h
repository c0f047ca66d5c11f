#pragma once
// Application-wide state that several parts share: the click lock, the popup flag, the
// return target of the screens, the article being read, the signed-in records, the
// request-profiler switches and the conversion of digits to Myanmar digits.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/per_engine.h"
#include "server_core/ov_profiler.h"
#include "shell/screens/menu_type.h"

namespace Orvanta {
class OV_NewsArticle;
class OV_Application;
class OV_Player;
class OV_User;
}  // namespace Orvanta

namespace shell {

struct GlobalVariables {
    // The click lock, the popup flag, the return target and the switches belong to the
    // running engine: a new engine starts unlocked, with no popup, the main menu as
    // return target and every switch off.
    static inline engine::PerEngine<bool> canButtonClick{true};
    static inline engine::PerEngine<bool> bShowingPopupBox{false};
    static inline engine::PerEngine<MenuType> lastMenu{MenuType::MainMenu};
    // The article being read and the application record of the configuration bundle,
    // the engine's too. The record is an empty one until a bundle has been read, never
    // null, and each engine starts with a record of its own.
    static inline engine::PerEngine<std::shared_ptr<Orvanta::OV_NewsArticle>> curNews;
    static engine::PerEngine<std::shared_ptr<Orvanta::OV_Application>> application;
    static inline engine::PerEngine<bool> bIntroGameOnly{false};
    static inline engine::PerEngine<bool> bUseWinMyanmarFont{false};
    static inline engine::PerEngine<bool> bAuthorised{false};
    static inline engine::PerEngine<bool> bSoundMute{false};
    // The server client's own switches: one value, reached under either name.
    static inline engine::PerEngine<bool>& enableWebRequestProfiler =
        Orvanta::RequestProfiling::enableWebRequestProfiler;
    static inline engine::PerEngine<bool>& enableDetailsRequestProfiler =
        Orvanta::RequestProfiling::enableDetailsRequestProfiler;
    static inline float ScreenWidth = 10.8f;
    static inline float ScreenHeight = 19.2f;
    // The shared current player and user (kept by the server client's services):
    // built from the stored records when they hold nothing; set replaces them.
    static std::shared_ptr<Orvanta::OV_Player> Player();
    static void Player(std::shared_ptr<Orvanta::OV_Player> record);
    static std::shared_ptr<Orvanta::OV_User> User();
    static void User(std::shared_ptr<Orvanta::OV_User> record);

    // ASCII digits become the Myanmar digits U+1040..U+1049, unless the legacy
    // single-byte font is in use.
    static std::string ConvertToZawgyi(std::string_view strText);
};

}  // namespace shell
