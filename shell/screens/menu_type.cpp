/*
 * Gives the text of a screen type for messages, looked up in two tables built at compile time, one
 * for each enum.
 */
#include "shell/screens/menu_type.h"

#include "engine/util/name_table.h"

namespace shell {

namespace {

// The texts are written out by hand, so renaming an enumerator does not change its text here.
constexpr auto kMenuNames = engine::MakeNameTable<MenuType>({
    {MenuType::IntroMenu, "IntroMenu"},
    {MenuType::MainMenu, "MainMenu"},
    {MenuType::ThreatsMenu, "ThreatsMenu"},
    {MenuType::WarningSignsMenu, "WarningSignsMenu"},
    {MenuType::RiskBehaviorsMenu, "RiskBehaviorsMenu"},
    {MenuType::ImpactMenu, "ImpactMenu"},
    {MenuType::ReportingsMenu, "ReportingsMenu"},
    {MenuType::VideosMenu, "VideosMenu"},
    {MenuType::AppreciationsMenu, "AppreciationsMenu"},
    {MenuType::AnalyticsMenu, "AnalyticsMenu"},
    {MenuType::DashboardMenu, "DashboardMenu"},
    {MenuType::ShopMenu, "ShopMenu"},
    {MenuType::LoginMenu, "LoginMenu"},
    {MenuType::NewsMenu, "NewsMenu"},
    {MenuType::NewsDetailsMenu, "NewsDetailsMenu"},
});

constexpr auto kIngameMenuNames = engine::MakeNameTable<IngameMenuType>({
    {IngameMenuType::HUDMenu, "HUDMenu"},
    {IngameMenuType::PauseMenu, "PauseMenu"},
    {IngameMenuType::SummaryMenu, "SummaryMenu"},
});

}  // namespace

// Having a name does not mean having a panel: for ShopMenu this gives "ShopMenu", while
// MainMenuManager finds no panel for it and, outside a release version, logs "ShopMenu menu type
// doesn't exist".
std::string ToString(MenuType type) {
    return kMenuNames.NameOrNumber(type);
}

std::string ToString(IngameMenuType type) {
    return kIngameMenuNames.NameOrNumber(type);
}

}  // namespace shell
