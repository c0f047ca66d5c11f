/*
 * Puts real lesson menus, one shared video player and the back key under a driver, so tests can
 * open screens, let time pass and read what was logged. The constructor writes the profile flags
 * and the test media, then Load builds the scene and runs until the main menu is up. Open goes
 * through the manager, PressBack through the input, and Events reads the log back from the data
 * folder. Flags that change how a menu opens must therefore be set before that menu is opened.
 */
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

inline constexpr const char* kIntroVideo = "Videos/Test/Intro.mp4";  // 10 s
inline constexpr const char* kMinesVideo = "Videos/Test/Mines.mp4";  // 20 s
inline constexpr double kIntroLength = 10.0;

struct LessonMenusScene : ::testing::Test {
    // First among the members, so the folder is in place before the constructor body writes the
    // profile and is removed after the driver is gone.
    tavik_test::TempDataFolder folder;
    tavik_test::LogCapture log;
    engine::HeadlessDriver driver;
    shell::MainMenuManager* manager = nullptr;
    shell::Menu* mainMenu = nullptr;
    lessons::Menu_Threats* threats = nullptr;
    lessons::Menu_WarningSigns* warningSigns = nullptr;
    lessons::Menu_RisksBehaviors* risks = nullptr;
    // An exam game inside the risk-behaviours menu; it counts the presses of the back
    // key it is given.
    struct CountingGame : lessons::GameBase {
        // Counts presses and does nothing else, so a test can tell a key that was delivered from
        // one that was swallowed.
        int backs = 0;
        void onBack() override { ++backs; }
    };
    CountingGame* riskGame = nullptr;
    lessons::Menu_VideoMain* videoMain = nullptr;
    shell::MediaPlayerManager* controls = nullptr;
    engine::VideoPlayer* player = nullptr;
    shell::FadeManager* fader = nullptr;

    // The intro screen and registration count as done, so the scene opens on the main menu. The
    // flags of the single lesson menus are left alone: each menu still plays its own intro unless
    // a test marks it done.
    LessonMenusScene() {
        shell::PlayerProfile::IntroDone(true);
        shell::PlayerProfile::UserRegistered(true);
        shell::PlayerProfile::IntroMenuDone(true);
        auto& media = engine::MediaCatalogue::current();
        media.AddVideo({kIntroVideo, "TestIntro", kIntroLength});
        media.AddVideo({"Videos/Test/Mines.mp4", "TestMines", 20.0});
        // The name must match the cutsceneName set in Load, which is how the threats menu's
        // cut-scene finds its 3 seconds.
        media.AddCutScene({"TestThreatsIntro", 3.0, {}});
    }

    static engine::GameObject* Panel(const char* name, engine::GameObject* parent) {
        return shell::screen_builders::ScreenPanel(name, parent, "");
    }

    // Builds and loads the scene and runs until the main menu is up.
    void Load() {
        driver.RegisterScene("Menu", [this](engine::Scene&) {
            engine::GameObject* canvas = shell::box_builders::FillParent("Canvas", nullptr);
            engine::GameObject::Create("FirebaseManager", canvas)
                ->AddComponent<shell::FirebaseManager>();
            manager = engine::GameObject::Create("MenuManager", canvas)
                          ->AddComponent<shell::MainMenuManager>();
            mainMenu = Panel("MainMenu", canvas)->AddComponent<shell::MyMainMenu>();
            // The main menu takes no back key, so a press there should change nothing.
            mainMenu->bDisableBackButton = true;
            manager->objMainMenu = mainMenu;
            engine::GameObject* threatsPanel = Panel("ThreatsMenu", canvas);
            threats = threatsPanel->AddComponent<lessons::Menu_Threats>();
            threats->btnIntro = shell::box_builders::Button("IntroButton", threatsPanel,
                                                            {100, 500, 300, 100}, "Intro");
            threats->btnAntiTank = shell::box_builders::Button("MinesButton", threatsPanel,
                                                               {500, 500, 300, 100}, "Mines");
            threats->pathIntro = kIntroVideo;
            threats->pathAntiTank = kMinesVideo;
            auto* cutscene = threatsPanel->AddComponent<engine::CutScene>();
            cutscene->cutsceneName = "TestThreatsIntro";
            threats->cutSceneMenu = cutscene;
            manager->objThreatsMenu = threats;
            threats->btnMines = shell::box_builders::Button("MinesButton", threatsPanel,
                                                            {900, 500, 300, 100}, "More");
            threats->moreMines = engine::GameObject::Create("MoreMines", threatsPanel);
            // Scale zero is the closed state of the list; the tests read the scale to follow its
            // opening.
            threats->moreMines->transform().localScale = {0, 0, 0};

            engine::GameObject* signsPanel = Panel("WarningSignsMenu", canvas);
            warningSigns = signsPanel->AddComponent<lessons::Menu_WarningSigns>();
            warningSigns->pathIntro = kIntroVideo;
            warningSigns->objVideoImageTop = engine::GameObject::Create("ImageTop", signsPanel);
            manager->objWarningSignsMenu = warningSigns;
            engine::GameObject* risksPanel = Panel("RiskBehaviorsMenu", canvas);
            risks = risksPanel->AddComponent<lessons::Menu_RisksBehaviors>();
            // Placed under the risks panel, so the menu can find a game of its own beneath it. It
            // starts inactive as far as the tests go; they set its bActive by hand.
            riskGame = engine::GameObject::Create("Game", risksPanel)->AddComponent<CountingGame>();
            risks->pathIntro = kIntroVideo;
            manager->objRiskBehaviorsMenu = risks;

            // Built after the lesson menus and before the loop below, which needs both the menus
            // and the player.
            controls = shell::box_builders::BuildVideoControls(canvas);
            player = controls->mediaPlayer.get();
            videoMain = engine::GameObject::Create("VideoMain", canvas)
                            ->AddComponent<lessons::Menu_VideoMain>();
            // Gives the same player and picture surface to each video menu in the scene. The true
            // argument takes in inactive ones too, which matters because screens may be hidden at
            // this point. A menu added after this loop would have no player.
            for (lessons::Menu_Video* screen :
                 canvas->scene()->FindObjectsOfType<lessons::Menu_Video>(true)) {
                screen->mediaPlayer = player;
                screen->rawMovieImage = controls->rawMovieImage;
            }
            shell::box_builders::BuildPopupBoxes(canvas);
            engine::GameObject* faderObject =
                shell::box_builders::FillParent("FadeManager", canvas);
            faderObject->AddComponent<engine::CanvasGroup>();
            fader = faderObject->AddComponent<shell::FadeManager>();
            // The cover is not hidden by its own start here, so what coverAlpha reports is left to
            // the scene's flow.
            fader->bHideOnStart = false;
            fader->bDisableBackButton = true;
        });
        driver.LoadScene("Menu");
        driver.RunFor(1.5);
    }

    engine::CanvasGroup& surface() const { return *controls->rawMovieCanvas; }
    // Reads 0 when the fader has no canvas group, so that case looks the same as an open view.
    float coverAlpha() const { return fader->canvasGroup ? fader->canvasGroup->alpha : 0; }
    // Looks at the first child's own flag, which is separate from the menu's bActive.
    bool Shown(const shell::Menu* screen) const {
        return screen->gameObject()->Child(0)->activeSelf();
    }

    // Closes the current box first, so the new menu replaces it and isn't stacked on it. The 0.6
    // seconds run here count towards the block that starts with the opening: about 2.4 of 3 are
    // left on return.
    void Open(shell::MenuType type) {
        manager->DestroyBox();
        manager->CreateBox(type);
        driver.RunFor(0.6);
    }
    void OpenThreats() { Open(shell::MenuType::ThreatsMenu); }
    void PressBack() {
        // A press is only taken up in a tick, so one is run at once; effects that need longer are
        // left to the caller's RunFor.
        engine::Input::PressBack();
        driver.Tick();
    }

    // The analytics events written so far: "name/parameter" each.
    std::vector<std::string> Events() const { return tavik_test::AnalyticsEvents(folder.path()); }
};

}  // namespace lesson_menus_test
