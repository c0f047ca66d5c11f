#pragma once
// Small components of earlier game templates that a scene may hold: an objective row,
// a cut-scene player, an interactive scene's manager and its prologue, a recognition
// button, static resource tables, a game-speed clamp and a shop row.

#include <string>
#include <vector>

#include "engine/core/per_engine.h"
#include "engine/media/audio.h"
#include "engine/media/cutscene.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_graphic.h"
#include "shell/util/pool_object.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

// One row of an objectives list: an icon, a title, a description and a tick or a cross.
class ObjectiveItem : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<shell::FontSelector> txtTitle;
    engine::Ref<shell::FontSelector> txtDescription;
    engine::Ref<engine::GameObject> objTick;
    engine::Ref<engine::GameObject> objCross;
    int achievementIndex = 0;

    // Both texts from text ids in the current language (digits as Myanmar digits
    // where the language asks for them); the row shows its cross.
    void Initialise(int index, const std::string& strTitleID, const std::string& strDescID);
    bool CheckComplete(int) const { return false; }
};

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

// The manager of an interactive scene: its background music and whether it takes taps.
class Interactive_GameManager : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> audioBackgroundMusic;
    engine::Ref<shell::UI_Button> btnDone;
    bool bCanInteract = false;

    Interactive_GameManager();

    // Called by a cut-scene action of the scene's sequencer: music on, taps taken.
    virtual void StartGame();
    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    void MakeScreenActive() { bCanInteract = true; }
    void MakeScreenInActive() { bCanInteract = false; }
};

class Prologue_GameManager : public Interactive_GameManager {
  public:
    engine::Ref<engine::AudioSource> audioSource;
    int numFound = 0;
    engine::Ref<shell::UI_Button> btnGoToGame;

    Prologue_GameManager();

    static Prologue_GameManager* instance();

    // The go-to-game button stops taking taps and shrinks away.
    void onGoToGame();
};

enum class RecognitionType { Blast = 0, StakeMine = 1, BoundingMine = 2, UXO = 3 };

// A button that raises "onRecognitionClicked" with its kind on the event bus.
class btnRecognition : public engine::Component {
  public:
    static constexpr const char* kClickedEvent = "onRecognitionClicked";

    engine::Ref<shell::UI_Button> btnMain;
    lessons::RecognitionType RecognitionType = RecognitionType::Blast;

    btnRecognition();

    void onClick();
    void Start() override;
};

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

// Keeps the engine's time scale between 0.5 and 10: every frame it clamps its speed and
// sets the time scale to it.
class GameSpeedController : public engine::Component {
  public:
    static constexpr float kMinSpeed = 0.5f;
    static constexpr float kMaxSpeed = 10.0f;

    float curSpeed = 1;

    void Update() override;
};

// A pooled shop row with a buy button that does nothing.
class FreeCoinItem : public shell::PoolObject {
  public:
    engine::Ref<shell::UI_Button> btnBuy;

    FreeCoinItem();

    void Started() override;
    void onBuy() {}
};

}  // namespace lessons
