#pragma once
// The five lesson menus the main menu opens: threats, warning signs, risk behaviours,
// impacts and reporting. Each names its videos with their analytics ids; the threats
// menu also opens a list of further mine types, the warning-signs menu keeps an image
// over its videos and answers its game's end, and the impacts menu opens two victim
// videos as external pages.

#include <string>

#include "engine/media/cutscene.h"
#include "engine/scene/scene.h"
#include "lessons/lesson_menu.h"

namespace lessons {

class Menu_Threats : public LessonMenu {
  public:
    engine::Ref<shell::UI_Button> btnIntro, btnAntiTank, btnAntiPersonal01, btnUXO, btnIED;
    engine::Ref<shell::UI_Button> btnMines;
    std::string pathIntro, pathAntiTank, pathAntiPersonal, pathUXO, pathIED;
    // The expandable list of mine types and whether it is open.
    engine::Ref<engine::GameObject> moreMines;
    bool bMineClicked = false;
    // Kept for the scene; nothing plays them.
    engine::Ref<engine::CutScene> cutSceneMineIntro, cutSceneMineAntiTank, cutSceneMinePersonal,
        cutSceneMineUXO, cutSceneMineIED;

    Menu_Threats();
    void Started() override { Menu_Video::Started(); }
    void onMines();

  protected:
    // The buttons are wired at each opening.
    void OnOpening() override { WireButtons(); }
    void WireButtons() override;
    bool ExamWaitsForBlock() const override { return false; }
    // The exam is the threats game, a panel inside this screen.
    bool HasExam() const override { return true; }
    void StartExam() override;
    bool IsGameRunning() const override;
};

class Menu_WarningSigns : public LessonMenu {
  public:
    engine::Ref<shell::UI_Button> btnIntro, btnGoingThroughSign, btnInternationalWarningSigns,
        btnLocalWarningSigns, btnWarningClues;
    std::string pathIntro, pathGoingThroughSign, pathInternationalWarningSigns,
        pathLocalWarningSigns, pathWarningClue;
    // Shown while one of its videos starts and at its back action, hidden at opening.
    engine::Ref<engine::GameObject> objVideoImageTop;

    Menu_WarningSigns();
    void OnPlayerStopped() override;
    // The game's end: neither this menu nor the main video screen is in a game any more.
    void OnGameEnded(bool val);

  protected:
    void OnOpening() override { SetImageTop(false); }
    void BeforeVideo() override { SetImageTop(true); }
    void BeforeBack() override { SetImageTop(true); }
    // The exam is the warning-signs game, a panel inside this screen; its end reopens
    // this menu and clears the in-game marks.
    bool HasExam() const override { return true; }
    void StartExam() override;

  private:
    void SetImageTop(bool on);
};

class Menu_RisksBehaviors : public LessonMenu {
  public:
    engine::Ref<shell::UI_Button> btnIntro, btnSharingKnowledge, btnSafeBehaviorsSuspectedItems,
        btnSafeBehaviorsUXO;
    std::string pathIntro, pathSharingKnowledge, pathSafeBehaviorsSuspectedItems,
        pathSafeBehaviorsUXO;

    Menu_RisksBehaviors();
    // Stops of the player do nothing on this menu.
    void OnPlayerStopped() override {}

  protected:
    bool BackWaitsForBlock() const override { return true; }
    // The exam is the risk-behaviours game, a panel inside this screen; the menu marks
    // itself as in game before it starts (and stays so after its end).
    bool HasExam() const override { return true; }
    void StartExam() override;
};

class Menu_Impacts : public LessonMenu {
  public:
    engine::Ref<shell::UI_Button> btnIntro, btnPhysicalImpact, btnPsychologicalImpact,
        btnSocialAndCulturalImpact, btnSocietalImpact, btnEconomicImpact;
    engine::Ref<shell::UI_Button> btnVictimVideo01, btnVictimVideo02;
    std::string pathIntro, pathPhysicalImpact, pathPsychologicalImpact, pathSocialAndCulturalImpact,
        pathSocietalImpact, pathEconomicImpact;
    // Kept for the scene; nothing reads them.
    std::string pathVictimVideo01, pathVictimVideo02;
    // The external pages of the two victim videos (settings).
    std::string urlVictimVideo01, urlVictimVideo02;

    Menu_Impacts();
    // The impacts lesson has no exam.
    void onExam() override {}
    void onVictimVideo01() { OpenVictimVideo(urlVictimVideo01, "victim_video_01"); }
    void onVictimVideo02() { OpenVictimVideo(urlVictimVideo02, "victim_video_02"); }

  protected:
    void WireButtons() override;

  private:
    void OpenVictimVideo(const std::string& url, const std::string& id);
};

class Menu_Reportings : public LessonMenu {
  public:
    engine::Ref<shell::UI_Button> btnIntro, btnBehaviorsWhileTravelling, btnHowToReport,
        btnSafeBehavior, btnHowToProtectYourself;
    std::string pathIntro, pathBehaviorsWhileTravelling, pathHowToReport, pathSafeBehavior,
        pathHowToProtectYourself;

    Menu_Reportings();

  protected:
    // The exam is the reporting game, a panel inside this screen.
    bool HasExam() const override { return true; }
    void StartExam() override;
};

}  // namespace lessons
