// The five lesson menus, each a row of video buttons with its videos, an exam button and
// its intro cut-scene, and the video list. Their player and movie surface are set once the
// video controls are built (ConnectVideoScreens).
#include <string>
#include <vector>

#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/cutscene.h"
#include "lessons/game_base.h"
#include "lessons/menu_impacts.h"
#include "lessons/menu_reportings.h"
#include "lessons/menu_risks_behaviors.h"
#include "lessons/menu_threats.h"
#include "lessons/menu_warning_signs.h"
#include "lessons/other_lesson_screens.h"

namespace app {

using namespace shell;

using namespace lessons;

namespace {

// One video of a lesson menu: its button field, path field, caption and video.
struct VideoSlot {
    engine::Ref<UI_Button>& button;
    std::string& path;
    const char* name;
    const char* textId;
    const char* video;
};

// The video buttons in rows of three under the title.
engine::Rect SlotRect(size_t index) {
    const float x = 160 + static_cast<float>(index % 3) * 550;
    const float y = 680 - static_cast<float>(index / 3) * 180;
    return {x, y, 500, 140};
}

constexpr engine::Rect kExamRect{1400, 40, 480, 120};

// The external pages of the impacts lesson's two victim stories.
constexpr const char* kVictimVideo01Url = "https://tavik-lessons.example.org/victim-story-1";
constexpr const char* kVictimVideo02Url = "https://tavik-lessons.example.org/victim-story-2";

// The folded list of further mine types that a mines button opens above itself.
engine::GameObject* MineList(engine::GameObject* screen, float x) {
    engine::GameObject* list = Placed("MoreMines", screen, {x, 180, 480, 300});
    list->AddComponent<engine::Image>()->sprite = "mine_list";
    Text("Blast", list, {20, 200, 440, 80}, "ID_MineTypeBlast", 40);
    Text("Fragmentation", list, {20, 110, 440, 80}, "ID_MineTypeFragmentation", 40);
    Text("Bounding", list, {20, 20, 440, 80}, "ID_MineTypeBounding", 40);
    list->transform().localScale = {0, 0, 0};
    return list;
}

template <typename MenuT>
MenuT* LessonScreen(const std::string& name, engine::GameObject* parent, const char* titleId,
                    const char* cutscene) {
    auto* menu = Screen<MenuT>(name, parent, titleId);
    auto* sequence = menu->gameObject()->template AddComponent<engine::CutScene>();
    sequence->cutsceneName = cutscene;
    menu->cutSceneMenu = sequence;
    return menu;
}

void AddVideos(Menu* menu, const std::vector<VideoSlot>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].button = Button(slots[i].name, menu->gameObject(), SlotRect(i), slots[i].textId);
        slots[i].path = slots[i].video;
    }
}

UI_Button* ExamButton(Menu* menu) {
    return Button("ExamButton", menu->gameObject(), kExamRect, "ID_Exam");
}

Menu_Threats* BuildThreats(engine::GameObject* parent) {
    auto* menu =
        LessonScreen<Menu_Threats>("ThreatsMenu", parent, "ID_ThreatsTitle", "ThreatsMenuIntro");
    AddVideos(
        menu,
        {{menu->btnIntro, menu->pathIntro, "IntroButton", "ID_ThreatsIntro",
          "Videos/Threats/Intro.mp4"},
         {menu->btnAntiTank, menu->pathAntiTank, "AntiTankButton", "ID_ThreatsAntiTank",
          "Videos/Threats/AntiTankMines.mp4"},
         {menu->btnAntiPersonal01, menu->pathAntiPersonal, "AntiPersonalButton",
          "ID_ThreatsAntiPersonnel", "Videos/Threats/AntiPersonnelMines.mp4"},
         {menu->btnUXO, menu->pathUXO, "UXOButton", "ID_ThreatsUXO", "Videos/Threats/UXO.mp4"},
         {menu->btnIED, menu->pathIED, "IEDButton", "ID_ThreatsIED", "Videos/Threats/IED.mp4"}});
    menu->btnExam = ExamButton(menu);
    // The list of further mine types opens over the screen from its button.
    menu->btnMines =
        Button("MinesButton", menu->gameObject(), {860, 40, 480, 120}, "ID_ThreatsMoreMines");
    menu->moreMines = MineList(menu->gameObject(), 860);
    // The exam's panel lies over the menu, inside it, so it leaves with the menu.
    BuildThreatsGame(menu->gameObject());
    return menu;
}

Menu_WarningSigns* BuildWarningSigns(engine::GameObject* parent) {
    auto* menu = LessonScreen<Menu_WarningSigns>("WarningSignsMenu", parent, "ID_WarningSignsTitle",
                                                 "WarningSignsMenuIntro");
    AddVideos(menu, {{menu->btnIntro, menu->pathIntro, "IntroButton", "ID_WarningSignsIntro",
                      "Videos/WarningSigns/Intro.mp4"},
                     {menu->btnGoingThroughSign, menu->pathGoingThroughSign, "GoingThroughButton",
                      "ID_WarningSignsGoingThrough", "Videos/WarningSigns/GoingThroughSigns.mp4"},
                     {menu->btnInternationalWarningSigns, menu->pathInternationalWarningSigns,
                      "InternationalButton", "ID_WarningSignsInternational",
                      "Videos/WarningSigns/InternationalSigns.mp4"},
                     {menu->btnLocalWarningSigns, menu->pathLocalWarningSigns, "LocalButton",
                      "ID_WarningSignsLocal", "Videos/WarningSigns/LocalSigns.mp4"},
                     {menu->btnWarningClues, menu->pathWarningClue, "CluesButton",
                      "ID_WarningSignsClues", "Videos/WarningSigns/WarningClues.mp4"}});
    menu->btnExam = ExamButton(menu);
    // A strip over the top of the screen while a video starts.
    engine::GameObject* top = Placed("VideoImageTop", menu->gameObject(), {0, 1040, 1920, 40});
    top->AddComponent<engine::Image>()->sprite = "video_top";
    top->SetActive(false);
    menu->objVideoImageTop = top;
    // The exam's panel lies over the menu, inside it, so it leaves with the menu.
    BuildSignsGame(menu->gameObject());
    return menu;
}

Menu_RisksBehaviors* BuildRiskBehaviours(engine::GameObject* parent) {
    auto* menu = LessonScreen<Menu_RisksBehaviors>(
        "RiskBehaviorsMenu", parent, "ID_RiskBehavioursTitle", "RiskBehavioursMenuIntro");
    AddVideos(menu, {{menu->btnIntro, menu->pathIntro, "IntroButton", "ID_RiskIntro",
                      "Videos/RiskBehaviours/Intro.mp4"},
                     {menu->btnSharingKnowledge, menu->pathSharingKnowledge, "SharingButton",
                      "ID_RiskSharingKnowledge", "Videos/RiskBehaviours/SharingKnowledge.mp4"},
                     {menu->btnSafeBehaviorsSuspectedItems, menu->pathSafeBehaviorsSuspectedItems,
                      "SuspectedItemsButton", "ID_RiskSuspectedItems",
                      "Videos/RiskBehaviours/SuspectedItems.mp4"},
                     {menu->btnSafeBehaviorsUXO, menu->pathSafeBehaviorsUXO, "SafeUXOButton",
                      "ID_RiskSafeUXO", "Videos/RiskBehaviours/SafeBehaviourUXO.mp4"}});
    menu->btnExam = ExamButton(menu);
    // The exam's panel lies over the menu, inside it, so it leaves with the menu.
    BuildRiskBehavioursGame(menu->gameObject());
    return menu;
}

Menu_Impacts* BuildImpacts(engine::GameObject* parent) {
    auto* menu =
        LessonScreen<Menu_Impacts>("ImpactMenu", parent, "ID_ImpactsTitle", "ImpactsMenuIntro");
    AddVideos(
        menu,
        {{menu->btnIntro, menu->pathIntro, "IntroButton", "ID_ImpactsIntro",
          "Videos/Impacts/Intro.mp4"},
         {menu->btnPhysicalImpact, menu->pathPhysicalImpact, "PhysicalButton", "ID_ImpactsPhysical",
          "Videos/Impacts/Physical.mp4"},
         {menu->btnPsychologicalImpact, menu->pathPsychologicalImpact, "PsychologicalButton",
          "ID_ImpactsPsychological", "Videos/Impacts/Psychological.mp4"},
         {menu->btnSocialAndCulturalImpact, menu->pathSocialAndCulturalImpact,
          "SocialCulturalButton", "ID_ImpactsSocialCultural", "Videos/Impacts/SocialCultural.mp4"},
         {menu->btnSocietalImpact, menu->pathSocietalImpact, "SocietalButton", "ID_ImpactsSocietal",
          "Videos/Impacts/Societal.mp4"},
         {menu->btnEconomicImpact, menu->pathEconomicImpact, "EconomicButton", "ID_ImpactsEconomic",
          "Videos/Impacts/Economic.mp4"}});
    // The two victims' stories open as external pages (settings of the scene).
    menu->btnVictimVideo01 = Button("VictimVideo01Button", menu->gameObject(), {860, 40, 480, 120},
                                    "ID_ImpactsVictim01");
    menu->btnVictimVideo02 = Button("VictimVideo02Button", menu->gameObject(), {1400, 40, 480, 120},
                                    "ID_ImpactsVictim02");
    menu->urlVictimVideo01 = kVictimVideo01Url;
    menu->urlVictimVideo02 = kVictimVideo02Url;
    return menu;
}

Menu_Reportings* BuildReportings(engine::GameObject* parent) {
    auto* menu = LessonScreen<Menu_Reportings>("ReportingsMenu", parent, "ID_ReportingTitle",
                                               "ReportingsMenuIntro");
    AddVideos(menu,
              {{menu->btnIntro, menu->pathIntro, "IntroButton", "ID_ReportingIntro",
                "Videos/Reporting/Intro.mp4"},
               {menu->btnBehaviorsWhileTravelling, menu->pathBehaviorsWhileTravelling,
                "TravellingButton", "ID_ReportingTravelling", "Videos/Reporting/Travelling.mp4"},
               {menu->btnHowToReport, menu->pathHowToReport, "HowToReportButton",
                "ID_ReportingHowTo", "Videos/Reporting/HowToReport.mp4"},
               {menu->btnSafeBehavior, menu->pathSafeBehavior, "SafeBehaviourButton",
                "ID_ReportingSafeBehaviour", "Videos/Reporting/SafeBehaviour.mp4"},
               {menu->btnHowToProtectYourself, menu->pathHowToProtectYourself, "ProtectButton",
                "ID_ReportingProtect", "Videos/Reporting/ProtectYourself.mp4"}});
    menu->btnExam = ExamButton(menu);
    BuildReportingGame(menu->gameObject());
    return menu;
}

// The video list: the mine list opens from its button; the other buttons do nothing yet.
Menu_Videos* BuildVideoList(engine::GameObject* parent) {
    auto* menu = Screen<Menu_Videos>("VideosMenu", parent, "ID_VideosTitle");
    menu->btnMines = Button("MinesButton", menu->gameObject(), SlotRect(0), "ID_ThreatsMoreMines");
    menu->btnMines->AddEventListener(menu->gameObject(), "onMines", "onSelectionChanged");
    menu->moreMines = MineList(menu->gameObject(), 160);
    return menu;
}

}  // namespace

void BuildLessonScreens(engine::GameObject* parent, MainMenuManager& manager) {
    manager.objThreatsMenu = BuildThreats(parent);
    manager.objWarningSignsMenu = BuildWarningSigns(parent);
    manager.objRiskBehaviorsMenu = BuildRiskBehaviours(parent);
    manager.objImpactMenu = BuildImpacts(parent);
    manager.objReportingsMenu = BuildReportings(parent);
    manager.objVideoMenu = BuildVideoList(parent);
}

void ConnectVideoScreens(engine::GameObject* canvas, MediaPlayerManager& controls) {
    for (Menu_Video* screen : canvas->scene()->FindObjectsOfType<Menu_Video>(true)) {
        screen->mediaPlayer = controls.mediaPlayer;
        screen->rawMovieImage = controls.rawMovieImage;
    }
    // The exam games play their response videos on the same player and surface.
    for (GameBase* game : canvas->scene()->FindObjectsOfType<GameBase>(true)) {
        game->mediaPlayer = controls.mediaPlayer;
        game->rawMovieImage = controls.rawMovieImage;
    }
}

}  // namespace app
