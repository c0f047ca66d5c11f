#pragma once
// The impacts lesson menu: its videos, and two survivors' videos opened as outside pages.

#include <string>

#include "lessons/lesson_menu.h"

namespace lessons {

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

}  // namespace lessons
