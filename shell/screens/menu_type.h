#pragma once
// Screen identifiers of the menu scene and of the in-game screens. The names double as
// analytics event names.

#include <string>

namespace shell {

enum class MenuType {
    IntroMenu = 0,
    MainMenu = 1,
    ThreatsMenu = 2,
    WarningSignsMenu = 3,
    RiskBehaviorsMenu = 4,
    ImpactMenu = 5,
    ReportingsMenu = 6,
    VideosMenu = 7,
    AppreciationsMenu = 8,
    AnalyticsMenu = 9,
    DashboardMenu = 10,
    ShopMenu = 11,
    LoginMenu = 13,
    NewsMenu = 14,
    NewsDetailsMenu = 15,
};

enum class IngameMenuType { HUDMenu = 0, PauseMenu = 1, SummaryMenu = 2 };

// "MainMenu", ...; a value outside the enumeration gives its number.
std::string ToString(MenuType type);
std::string ToString(IngameMenuType type);

}  // namespace shell
