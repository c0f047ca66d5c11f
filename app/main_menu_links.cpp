/*
 * Registers two handlers by name that close the main menu's current box and lead on to the news
 * list or the settings box.
 */
#include "app/main_menu_links.h"

#include "lessons/menu_news.h"
#include "lessons/settings_box.h"
#include "shell/main_menu_manager.h"

namespace app {

using namespace shell;

MainMenuLinks::MainMenuLinks() {
    RegisterHandler("onNews", [this] { onNews(); });
    RegisterHandler("onSettings", [this] { onSettings(); });
}

void MainMenuLinks::onNews() {
    // The flag is cleared before the news box is created, so the menu no longer counts as
    // initialised by then.
    if (lessons::Menu_News* news = lessons::Menu_News::instance())
        news->bInitialised = false;
    if (MainMenuManager* manager = MainMenuManager::instance()) {
        manager->DestroyBox();
        manager->CreateBox(MenuType::NewsMenu);
    }
}

void MainMenuLinks::onSettings() {
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->DestroyBox();
    if (lessons::SettingsBox* box = lessons::SettingsBox::instance())
        box->Show();
}

}  // namespace app
