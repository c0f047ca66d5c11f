#pragma once
// The reporting lesson menu: its videos and its exam.

#include <string>

#include "lessons/lesson_menu.h"

namespace lessons {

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
