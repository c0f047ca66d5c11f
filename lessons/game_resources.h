#pragma once
// Static resource tables of a game scene, and the checks that report a missing resource.

#include <string>
#include <vector>

#include "engine/core/per_engine.h"
#include "engine/media/audio.h"
#include "engine/scene/scene.h"

namespace lessons {

// Static resource tables of an earlier game template, and the checks that report a
// missing resource.
class GameResources : public engine::Component {
  public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    // The running engine's tables (each engine fills its own).
    using ObjectTable = engine::PerEngine<Objects>;
    using ObjectRef = engine::PerEngine<engine::Ref<engine::GameObject>>;
    static inline ObjectTable Particles, Powerups, Obstacles, Robots;
    static inline ObjectTable Back_Layer01, Back_Layer02, Back_Layer03, Back_LayerGround;
    static inline ObjectTable PatternA, PatternB, PatternC, PatternD, PatternE;
    static inline ObjectTable LayerPatternsCave, LayerPatternsSpace, LayerPatternsScifi,
        LayerPatternsApocalypse;
    static inline ObjectTable CoinPatternsEasy, CoinPatternsMedium, CoinPatternsHard,
        CoinPatternsMegaMode;
    static inline ObjectRef Eagle, Effect_Shoot, Effect_Coin;
    static inline engine::PerEngine<std::vector<engine::AudioClipRef>> SFXs;

    void Awake() override { SFXs.get().clear(); }
    static void LoadAudioClips() { SFXs.get().clear(); }
    static void LoadParticleEffects() { Particles.get().clear(); }
    // Each prints `Name` followed by " : Not Loaded" when `obj` is missing.
    static void CheckObject(const engine::GameObject* obj, const std::string& Name);
    static void CheckAudioClip(const engine::AudioClipRef& obj, const std::string& Name);
    static void CheckGUISkins(const void* obj, const std::string& Name);
};

}  // namespace lessons
