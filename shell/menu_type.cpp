/*
 * Turns both menu enums into text: the MenuType form searches a table and the IngameMenuType form
 * switches over its cases, and a value neither knows comes back as its number.
 */
#include "shell/menu_type.h"

#include <array>
#include <string_view>
#include <utility>

namespace shell {

namespace {

// The array size is written out, so a new row needs a new count; a count above the rows would
// leave pairs with empty names that the search could match.
constexpr std::array<std::pair<MenuType, std::string_view>, 15> kMenuNames{{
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
}};

}  // namespace

std::string ToString(MenuType type) {
    for (const auto& [value, name] : kMenuNames)
        if (value == type)
            return std::string(name);
    // A type without a row still gives a text: if 40 had none, the result would be "40".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(IngameMenuType type) {
    switch (type) {
        case IngameMenuType::HUDMenu:
            return "HUDMenu";
        case IngameMenuType::PauseMenu:
            return "PauseMenu";
        case IngameMenuType::SummaryMenu:
            return "SummaryMenu";
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace shell
