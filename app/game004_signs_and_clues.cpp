// The warning-signs exam's panel, inside the warning-signs lesson menu: an opaque
// background, the surface its looping scene videos play on, one overlay per scene (what
// it shows and its question), the danger and safe buttons of the cow and village scenes
// and the two of the bridge, and a back button. It starts hidden until the exam starts.
#include <string>

#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/audio.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "lessons/game004_signs_and_clues.h"

namespace app {

using namespace shell;

namespace {

constexpr engine::Rect kCaptionRect{160, 860, 1600, 140};
constexpr engine::Rect kQuestionRect{160, 720, 1600, 110};
constexpr engine::Rect kDangerRect{900, 60, 460, 150};
constexpr engine::Rect kSafeRect{1420, 60, 460, 150};

engine::AudioClipRef Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Sounds/WarningSignsGame/" + name);
}

// A scene's overlay: what the scene shows and its question.
ItemAnimator* SceneOverlay(engine::GameObject* panel, const std::string& name,
                           const char* captionId, const char* questionId) {
    ItemAnimator* overlay = FadingOverlay(panel, name);
    Text("Caption", overlay->gameObject(), kCaptionRect, captionId, 56);
    Text("Question", overlay->gameObject(), kQuestionRect, questionId, 48);
    return overlay;
}

}  // namespace

lessons::Game004_SignsAndClues* BuildSignsGame(engine::GameObject* parent) {
    engine::GameObject* panel = GamePanel("SignsGame", parent);
    auto* game = panel->AddComponent<lessons::Game004_SignsAndClues>();

    // The game's own surface for its scene videos, under the overlays and buttons.
    engine::GameObject* surface = HiddenFillParent("SceneVideo", panel);
    auto* image = surface->AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    game->customRawMovieImage = image;
    game->pathCow = "Videos/WarningSigns/Game/Cow.mp4";
    game->pathVillage = "Videos/WarningSigns/Game/Village.mp4";
    game->pathBridge = "Videos/WarningSigns/Game/Bridge.mp4";

    game->sceneCow = SceneOverlay(panel, "CowScene", "ID_SignsSceneCow", "ID_SignsQuestion");
    game->sceneVillage =
        SceneOverlay(panel, "VillageScene", "ID_SignsSceneVillage", "ID_SignsQuestion");
    game->sceneBridge =
        SceneOverlay(panel, "BridgeScene", "ID_SignsSceneBridge", "ID_SignsBridgeQuestion");

    game->animatorBtnDanger =
        GrowingButton(panel, "DangerButton", kDangerRect, "ID_SignsDangerous", game->btnDanger);
    game->animatorBtnSafe =
        GrowingButton(panel, "SafeButton", kSafeRect, "ID_SignsSafe", game->btnSafe);
    game->animatorBtnDangerBridge = GrowingButton(panel, "DangerBridgeButton", kDangerRect,
                                                  "ID_SignsBridgeDangerous", game->btnDangerBridge);
    game->animatorBtnSafeBridge = GrowingButton(panel, "SafeBridgeButton", kSafeRect,
                                                "ID_SignsBridgeSafe", game->btnSafeBridge);
    game->btnBack = BackButton(panel);

    game->clipIntro = Clip("Intro");
    game->clipCowIntro = Clip("CowIntro");
    game->clipSafe = Clip("Safe");
    game->clipDangerous = Clip("Dangerous");
    game->clipSafeBridge = Clip("SafeBridge");
    game->clipDangerousBridge = Clip("DangerousBridge");
    game->clipCorrect = engine::Resources::LoadAudioClip("MusicAndSFXs/SFXs/SFX_Success");
    game->clipWrong = engine::Resources::LoadAudioClip("MusicAndSFXs/SFXs/SFX_Failed");
    game->clipCowResponse02 = Clip("CowResponse");
    game->clipVillageResponse01 = Clip("VillageResponseSafe");
    game->clipVillageIntro = Clip("VillageIntro");
    game->clipVillageResponse02 = Clip("VillageResponseDanger");
    game->clipBridgeIntro = Clip("BridgeIntro");
    game->clipBridgeResponse01 = Clip("BridgeResponseSafe");
    game->clipBridgeResponse02 = Clip("BridgeResponseDanger");
    return game;
}

}  // namespace app
