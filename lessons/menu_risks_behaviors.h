#pragma once
// The risk-behaviours lesson menu: its videos and its exam.

#include <string>

#include "lessons/lesson_menu.h"

namespace lessons {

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

}  // namespace lessons
