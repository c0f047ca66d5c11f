#pragma once
// Plays the scene's cut-scenes by kind and index, and one at start when asked.

#include <vector>

#include "engine/media/cutscene.h"
#include "engine/scene/scene.h"

namespace lessons {

// Spelled so: the kinds of cut-scene a scene may hold.
enum class CutseneType {
    Prologue = 0,
    MainMenu = 1,
    Threats = 2,
    WarningSigns = 3,
    RiskBehaviors = 4,
    Impacts = 5,
    Reportings = 6,
};

// Plays the scene's cut-scenes by kind and index, and one at start when asked.
class CutsceneManager : public engine::Component {
  public:
    bool bPlayOnStart = false;
    engine::Ref<engine::CutScene> cutSceneToPlay;
    std::vector<engine::Ref<engine::CutScene>> Prologue;
    std::vector<engine::Ref<engine::CutScene>> MainMenu;
    std::vector<engine::Ref<engine::CutScene>> Threats;
    std::vector<engine::Ref<engine::CutScene>> WarningSigns;
    std::vector<engine::Ref<engine::CutScene>> RiskBehaviours;
    std::vector<engine::Ref<engine::CutScene>> Impacts;
    std::vector<engine::Ref<engine::CutScene>> Reportings;

    static CutsceneManager* instance();

    // Element `index` of the kind's list, with an end callback that logs "Cutscene
    // done!"; an index outside the list is logged and nothing plays.
    void PlayCutscene(CutseneType type, int index);

    void Start() override;

  private:
    std::vector<engine::Ref<engine::CutScene>>* ListOf(CutseneType type);
};

}  // namespace lessons
