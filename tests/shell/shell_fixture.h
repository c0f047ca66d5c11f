#pragma once
// A small menu scene for the framework tests: a screen manager with a few screens (each
// a panel with one child), run by the headless driver on a fresh data folder.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "server_core/ov_config.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace shell_test {

struct ShellScene : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    shell::MainMenuManager* manager = nullptr;

    static shell::Menu* AddScreen(const char* name) {
        engine::GameObject* panel = engine::GameObject::Create(name);
        panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject::Create("Content", panel);
        return panel->AddComponent<shell::Menu>();
    }

    // Builds and loads the scene; `extra` adds more objects after the manager's.
    void Load(std::function<void()> extra = nullptr) {
        driver.RegisterScene("Menu", [this, extra](engine::Scene&) {
            manager =
                engine::GameObject::Create("MenuManager")->AddComponent<shell::MainMenuManager>();
            manager->objIntroMenu = AddScreen("IntroMenu");
            manager->objMainMenu = AddScreen("MainMenu");
            manager->objLoginMenu = AddScreen("LoginMenu");
            manager->objThreatsMenu = AddScreen("ThreatsMenu");
            if (extra)
                extra();
        });
        driver.LoadScene("Menu");
    }

    static bool ChildrenOn(shell::Menu* screen) {
        return screen->gameObject()->Child(0)->activeSelf();
    }

    void PressBack() {
        engine::Input::PressBack();
        driver.Tick();
    }
};

}  // namespace shell_test
