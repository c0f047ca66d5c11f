#pragma once
// The threats lesson menu: its videos with their analytics ids, the sorting exam, and a
// list of further mine types.

#include <string>

#include "engine/media/cutscene.h"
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

}  // namespace lessons
