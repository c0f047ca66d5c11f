// The risk-behaviours exam's panel, inside the risk-behaviours lesson menu: an opaque
// background; the road scene (its question, the story lines its cut-scene brings in,
// the man with his four walks and a line saying what he does, the explosion) with the
// three road buttons on the right; the pickup scene (its question and story, the
// child's explosion) with its two answers; and a back button. It starts hidden
// (opacity 0, no input) until the exam starts.
#include <map>
#include <string>

#include "app/scene_cue.h"
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/audio.h"
#include "engine/media/cutscene.h"
#include "engine/scene/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game005_risk_behaviors.h"
#include "shell/widgets/item_animator.h"

namespace app {

using namespace shell;

namespace {

using lessons::Game005_RiskBehaviors;
using shell::ItemAnimator;

constexpr float kButtonX = 820, kButtonWidth = 1040, kButtonHeight = 130;

// The man's walks, each the state its parameter turns on, and the line shown for it.
struct Walk {
    const char* state;
    const char* textId;
};
constexpr Walk kWalks[] = {
    {"Idle", "ID_RiskManIdle"},
    {"GoRight", "ID_RiskManGoRight"},
    {"GoAndLookAround", "ID_RiskManLookAround"},
    {"GoLeft", "ID_RiskManGoLeft"},
};

// Shows the line of the man's current walk under him, so the walk can be read.
class WalkCaption : public engine::Component {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<shell::FontSelector> text;
    std::map<std::string, std::string> lines;

    void Update() override {
        if (!animator || !text || animator->currentState() == shown_)
            return;
        shown_ = animator->currentState();
        auto line = lines.find(shown_);
        text->SetText(line != lines.end() ? line->second : "", true, shell::ELanguage::None, true);
    }

  private:
    std::string shown_;
};

// A scene overlay that fades in and out with its animator, evenly.
ItemAnimator* Overlay(const std::string& name, engine::GameObject* panel) {
    return FadingOverlay(panel, name, engine::Ease::Linear, engine::Ease::Linear);
}

// A picture in a scene (it takes no taps).
engine::GameObject* Picture(const std::string& name, engine::GameObject* parent, engine::Rect rect,
                            const std::string& sprite) {
    engine::GameObject* object = Placed(name, parent, rect);
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return object;
}

// An answer button that grows in from nothing about its middle, overshooting a little,
// and shrinks away.
ItemAnimator* AnswerButton(const std::string& name, engine::GameObject* panel, float y,
                           const char* textId, engine::Ref<shell::UI_Button>& field) {
    ItemAnimator* animator =
        GrowingButton(panel, name, {kButtonX, y, kButtonWidth, kButtonHeight}, textId, field);
    animator->showTweenType = engine::Ease::OutBack;
    return animator;
}

engine::GameObject* Explosion(engine::GameObject* parent, engine::Rect rect) {
    engine::GameObject* blast = Picture("Explosion", parent, rect, "explosion");
    Text("Text", blast, {0, rect.height / 2 - 50, rect.width, 100}, "ID_RiskExplosion", 56);
    blast->SetActive(false);
    return blast;
}

void BuildRoadScene(Game005_RiskBehaviors* game, engine::GameObject* panel) {
    ItemAnimator* scene = Overlay("ChooseRoadScene", panel);
    game->sceneChooseRoad = scene;
    engine::GameObject* overlay = scene->gameObject();
    Text("Question", overlay, kTitleRect, "ID_RiskRoadQuestion", 64);
    // The switched-off pieces lie one level down: the overlay hides only with all of its
    // own children on.
    engine::GameObject* road = FillParent("Road", overlay);
    Picture("Picture", road, {0, 0, 1920, 860}, "risk_road");
    Text("Story01", CuedLayer("Story01", road), {160, 780, 1600, 90}, "ID_RiskRoadStory01", 44);
    Text("Story02", CuedLayer("Story02", road), {160, 690, 1600, 90}, "ID_RiskRoadStory02", 44);

    engine::GameObject* man = Picture("Man", road, {120, 360, 600, 300}, "risk_man");
    auto* animator = man->AddComponent<engine::Animator>();
    for (const Walk& walk : kWalks)
        animator->AddTransition("", walk.state, walk.state, true);
    animator->SetBool("Idle", true);
    auto* caption = man->AddComponent<WalkCaption>();
    caption->animator = animator;
    caption->text = Text("Walk", man, {0, 0, 600, 80}, "ID_RiskManIdle", 40);
    for (const Walk& walk : kWalks)
        caption->lines[walk.state] = walk.textId;
    game->objMan = man;
    game->animMan = animator;
    game->objExplosion = Explosion(road, {120, 340, 600, 360});

    game->animatorRoadResponse01 =
        AnswerButton("RoadButton01", panel, 560, "ID_RiskRoad01", game->btnRoadResponse01);
    game->animatorRoadResponse02 =
        AnswerButton("RoadButton02", panel, 400, "ID_RiskRoad02", game->btnRoadResponse02);
    game->animatorRoadResponse03 =
        AnswerButton("RoadButton03", panel, 240, "ID_RiskRoad03", game->btnRoadResponse03);
}

void BuildPickupScene(Game005_RiskBehaviors* game, engine::GameObject* panel) {
    ItemAnimator* scene = Overlay("PickupUXOScene", panel);
    game->scenePickupUXO = scene;
    engine::GameObject* overlay = scene->gameObject();
    Text("Question", overlay, kTitleRect, "ID_RiskPickupQuestion", 64);
    engine::GameObject* field = FillParent("Field", overlay);
    Picture("Picture", field, {0, 0, 1920, 860}, "risk_field");
    Text("Story", field, {160, 720, 1600, 140}, "ID_RiskPickupStory", 44);
    Picture("Child", field, {120, 360, 600, 300}, "risk_child");
    game->objExplosionUXOPickup = Explosion(field, {120, 340, 600, 360});

    game->animatorUXOResponse01 =
        AnswerButton("UXOButton01", panel, 480, "ID_RiskPickup01", game->btnUXOResponse01);
    game->animatorUXOResponse02 =
        AnswerButton("UXOButton02", panel, 300, "ID_RiskPickup02", game->btnUXOResponse02);
}

engine::AudioClipRef Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Sounds/RiskBehaviours/" + name);
}

}  // namespace

lessons::Game005_RiskBehaviors* BuildRiskBehavioursGame(engine::GameObject* parent) {
    engine::GameObject* panel = GamePanel("RiskBehavioursGame", parent);
    auto* game = panel->AddComponent<Game005_RiskBehaviors>();
    auto* intro = panel->AddComponent<engine::CutScene>();
    intro->cutsceneName = "RiskRoadIntro";
    game->cutSceneIntro = intro;

    BuildRoadScene(game, panel);
    BuildPickupScene(game, panel);
    game->btnBack = BackButton(panel);

    game->sfxExplosion = engine::Resources::LoadAudioClip("SoundEffects/Explosion");
    game->clipRoadIntro = Clip("RoadIntro");
    game->clipRoadIntro02 = Clip("RoadIntro02");
    game->clipRoadAnswer01 = Clip("RoadAnswer01");
    game->clipRoadAnswer02 = Clip("RoadAnswer02");
    game->clipRoadAnswer03 = Clip("RoadAnswer03");
    game->clipRoadResponse01 = Clip("RoadResponse01");
    game->clipRoadResponse02 = Clip("RoadResponse02");
    game->clipRoadResponse03 = Clip("RoadResponse03");
    game->clipChildIntro = Clip("ChildIntro");
    game->clipChildAnswer01 = Clip("ChildAnswer01");
    game->clipChildAnswer02 = Clip("ChildAnswer02");
    game->pathUXOResponseCorrect = "Videos/RiskBehaviours/PickupRight.mp4";
    game->pathUXOResponseWrong = "Videos/RiskBehaviours/PickupWrong.mp4";
    return game;
}

}  // namespace app
