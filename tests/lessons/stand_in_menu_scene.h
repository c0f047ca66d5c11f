#pragma once
// A menu scene of stand-in screens for the tests of one game or screen: localisation with
// a short table, a screen manager with plain screens (built as the application builds
// its screens), the video player with its controls, the popup boxes and the fader, run by
// the headless driver on a fresh data folder. A test adds the game or screen it tries
// inside one of the screens. (The real lesson menus are in lesson_menus_scene.h.)

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/media/media_catalogue.h"
#include "engine/media/video_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/fade_manager.h"
#include "shell/media/media_player_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/screen_builders.h"
#include "shell/state/global_variables.h"
#include "shell/state/localisation.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace stand_in_test {

inline const char* kTable = R"({"Sheet1":[
  {"ID":"ID_Warning","EN":"Warning","UNICODE":"သတိ"},
  {"ID":"ID_QuitMessage","EN":"Quit?","UNICODE":"ထွက်မလား"},
  {"ID":"ID_ChooseMineType","EN":"Choose the type of mine 1","UNICODE":"မိုင်း အမျိုးအစား 1 ကို ရွေးပါ"},
  {"ID":"ID_TryAgain","EN":"Try again","UNICODE":"ထပ်ကြိုးစားပါ"}
]})";

struct StandInMenuScene : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* screens = nullptr;
    shell::MainMenuManager* manager = nullptr;
    shell::MediaPlayerManager* controls = nullptr;
    engine::VideoPlayer* player = nullptr;
    shell::FadeManager* fader = nullptr;

    StandInMenuScene() {
        auto& media = engine::MediaCatalogue::current();
        media.AddVideo({"Videos/Response.mp4", "Response", 10.0});
        media.AddVideo({"Videos/Lesson.mp4", "Lesson", 20.0});
        media.AddVideo({"Videos/Scene.mp4", "Scene", 5.0});
    }

    // A screen without a title or a back button, built as the application builds one.
    template <typename MenuT = shell::Menu>
    static MenuT* AddScreen(const char* name, engine::GameObject* parent) {
        return shell::screen_builders::ScreenPanel(name, parent, "")->AddComponent<MenuT>();
    }

    // Builds the scene and runs until the first screen has opened; `screensExtra` adds
    // objects under the screens' parent, `extra` after the boxes.
    void Load(const std::function<void()>& screensExtra,
              const std::function<void()>& extra = nullptr,
              shell::MenuType first = shell::MenuType::MainMenu) {
        driver.RegisterScene("Menu", [=, this](engine::Scene&) {
            canvas = shell::box_builders::FillParent("Canvas", nullptr);
            auto* localisation = engine::GameObject::Create("Localisation", canvas)
                                     ->AddComponent<shell::Localisation>();
            localisation->LanguageConfig = kTable;
            localisation->defaultLanguage = shell::ELanguage::English;
            manager = engine::GameObject::Create("MenuManager", canvas)
                          ->AddComponent<shell::MainMenuManager>();
            manager->curMenuType = first;
            screens = shell::box_builders::FillParent("Screens", canvas);
            manager->objMainMenu = AddScreen("MainMenu", screens);
            manager->objLoginMenu = AddScreen("LoginMenu", screens);
            if (screensExtra)
                screensExtra();
            controls = shell::box_builders::BuildVideoControls(canvas);
            player = controls->mediaPlayer.get();
            if (extra)
                extra();
            shell::box_builders::BuildPopupBoxes(canvas);
            fader = shell::box_builders::BuildFadeManager(canvas);
        });
        driver.LoadScene("Menu");
        driver.RunFor(1.5);
    }

    // The fader's cover is fading in or shown.
    bool CoverUp() const { return fader->bActive; }
    bool ChildrenOn(shell::Menu* screen) const {
        return screen->gameObject()->Child(0)->activeSelf();
    }

    void PressBack() {
        engine::Input::PressBack();
        driver.Tick();
    }
};

}  // namespace stand_in_test
