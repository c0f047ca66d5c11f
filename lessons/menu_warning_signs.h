#pragma once
// The warning-signs lesson menu: its videos, an image over them, and its exam, whose end
// it answers.

#include <string>

#include "lessons/lesson_menu.h"

namespace lessons {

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

}  // namespace lessons
