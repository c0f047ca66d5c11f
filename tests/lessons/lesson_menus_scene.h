#pragma once
// A menu scene of the real lesson menus, for the tests of the menus themselves: the
// screen manager with a main menu and the threats menu (a lesson menu with two videos
// and its intro cut-scene), the main video screen, the video controls, the fader, the
// boxes and the analytics component, run by the headless driver on a fresh data folder
// with the intro and registration done. (A scene of stand-in screens for one game is in
// stand_in_menu_scene.h.)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/cutscene.h"
#include "engine/media/media_catalogue.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/headless_driver.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game_base.h"
#include "lessons/menu_risks_behaviors.h"
#include "lessons/menu_threats.h"
#include "lessons/menu_video.h"
#include "lessons/menu_warning_signs.h"
#include "shell/boxes/box_builders.h"
#include "shell/boxes/fade_manager.h"
#include "shell/platform/firebase_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/my_main_menu.h"
#include "shell/screens/screen_builders.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"
#include "tests/support/analytics_log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_data_folder.h"

namespace lesson_menus_test {

using namespace shell;
using namespace lessons;

inline constexpr const char* kIntroVideo = "Videos/Test/Intro.mp4";  // 10 s
inline constexpr const char* kMinesVideo = "Videos/Test/Mines.mp4";  // 20 s
inline constexpr double kIntroLength = 10.0;

struct LessonMenusScene : ::testing::Test {
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    MainMenuManager* manager = nullptr;
    Menu* mainMenu = nullptr;
    Menu_Threats* threats = nullptr;
    Menu_WarningSigns* warningSigns = nullptr;
    Menu_RisksBehaviors* risks = nullptr;
    // An exam game inside the risk-behaviours menu; it counts the presses of the back
    // key it is given.
    struct CountingGame : GameBase {
        int backs = 0;
        void onBack() override { ++backs; }
    };
    CountingGame* riskGame = nullptr;
    Menu_VideoMain* videoMain = nullptr;
    MediaPlayerManager* controls = nullptr;
    engine::VideoPlayer* player = nullptr;
    FadeManager* fader = nullptr;

    LessonMenusScene() {
        PlayerProfile::IntroDone(true);
        PlayerProfile::UserRegistered(true);
        PlayerProfile::IntroMenuDone(true);
        auto& media = engine::MediaCatalogue::current();
        media.AddVideo({kIntroVideo, "TestIntro", kIntroLength});
        media.AddVideo({"Videos/Test/Mines.mp4", "TestMines", 20.0});
        media.AddCutScene({"TestThreatsIntro", 3.0, {}});
    }

    static engine::GameObject* Panel(const char* name, engine::GameObject* parent) {
        return screen_builders::ScreenPanel(name, parent, "");
    }

    // Builds and loads the scene and runs until the main menu is up.
    void Load() {
        driver.RegisterScene("Menu", [this](engine::Scene&) {
            engine::GameObject* canvas = box_builders::FillParent("Canvas", nullptr);
            engine::GameObject::Create("FirebaseManager", canvas)->AddComponent<FirebaseManager>();
            manager =
                engine::GameObject::Create("MenuManager", canvas)->AddComponent<MainMenuManager>();
            mainMenu = Panel("MainMenu", canvas)->AddComponent<MyMainMenu>();
            mainMenu->bDisableBackButton = true;
            manager->objMainMenu = mainMenu;
            engine::GameObject* threatsPanel = Panel("ThreatsMenu", canvas);
            threats = threatsPanel->AddComponent<Menu_Threats>();
            threats->btnIntro =
                box_builders::Button("IntroButton", threatsPanel, {100, 500, 300, 100}, "Intro");
            threats->btnAntiTank =
                box_builders::Button("MinesButton", threatsPanel, {500, 500, 300, 100}, "Mines");
            threats->pathIntro = kIntroVideo;
            threats->pathAntiTank = kMinesVideo;
            auto* cutscene = threatsPanel->AddComponent<engine::CutScene>();
            cutscene->cutsceneName = "TestThreatsIntro";
            threats->cutSceneMenu = cutscene;
            manager->objThreatsMenu = threats;
            threats->btnMines =
                box_builders::Button("MinesButton", threatsPanel, {900, 500, 300, 100}, "More");
            threats->moreMines = engine::GameObject::Create("MoreMines", threatsPanel);
            threats->moreMines->transform().localScale = {0, 0, 0};

            engine::GameObject* signsPanel = Panel("WarningSignsMenu", canvas);
            warningSigns = signsPanel->AddComponent<Menu_WarningSigns>();
            warningSigns->pathIntro = kIntroVideo;
            warningSigns->objVideoImageTop = engine::GameObject::Create("ImageTop", signsPanel);
            manager->objWarningSignsMenu = warningSigns;
            engine::GameObject* risksPanel = Panel("RiskBehaviorsMenu", canvas);
            risks = risksPanel->AddComponent<Menu_RisksBehaviors>();
            riskGame = engine::GameObject::Create("Game", risksPanel)->AddComponent<CountingGame>();
            risks->pathIntro = kIntroVideo;
            manager->objRiskBehaviorsMenu = risks;

            controls = box_builders::BuildVideoControls(canvas);
            player = controls->mediaPlayer.get();
            videoMain =
                engine::GameObject::Create("VideoMain", canvas)->AddComponent<Menu_VideoMain>();
            for (Menu_Video* screen : canvas->scene()->FindObjectsOfType<Menu_Video>(true)) {
                screen->mediaPlayer = player;
                screen->rawMovieImage = controls->rawMovieImage;
            }
            box_builders::BuildPopupBoxes(canvas);
            engine::GameObject* faderObject = box_builders::FillParent("FadeManager", canvas);
            faderObject->AddComponent<engine::CanvasGroup>();
            fader = faderObject->AddComponent<FadeManager>();
            fader->bHideOnStart = false;
            fader->bDisableBackButton = true;
        });
        driver.LoadScene("Menu");
        driver.RunFor(1.5);
    }

    engine::CanvasGroup& surface() const { return *controls->rawMovieCanvas; }
    float coverAlpha() const { return fader->canvasGroup ? fader->canvasGroup->alpha : 0; }
    bool Shown(const Menu* screen) const { return screen->gameObject()->Child(0)->activeSelf(); }

    void Open(MenuType type) {
        manager->DestroyBox();
        manager->CreateBox(type);
        driver.RunFor(0.6);
    }
    void OpenThreats() { Open(MenuType::ThreatsMenu); }
    void PressBack() {
        engine::Input::PressBack();
        driver.Tick();
    }

    // The analytics events written so far: "name/parameter" each.
    std::vector<std::string> Events() const { return tavik_test::AnalyticsEvents(folder.path()); }
};

}  // namespace lesson_menus_test
