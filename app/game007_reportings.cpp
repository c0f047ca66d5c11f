// The reporting exam's panel, inside the reporting lesson menu: an opaque background,
// the scene's overlay with its question, the two answers one above the other, and a
// back button. Its response videos play full screen on the scene's movie surface. It
// starts hidden until the exam starts.
#include <string>

#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/media/audio.h"
#include "lessons/game007_reportings.h"

namespace app {

using namespace shell;

namespace {

constexpr engine::Rect kQuestionRect{160, 760, 1600, 220};
constexpr engine::Rect kAnswer01Rect{260, 440, 1400, 170};
constexpr engine::Rect kAnswer02Rect{260, 220, 1400, 170};

engine::AudioClipRef Clip(const std::string& name) {
    return engine::Resources::LoadAudioClip("Sounds/ReportingGame/" + name);
}

}  // namespace

lessons::Game007_Reportings* BuildReportingGame(engine::GameObject* parent) {
    engine::GameObject* panel = GamePanel("ReportingGame", parent);
    auto* game = panel->AddComponent<lessons::Game007_Reportings>();

    game->sceneReportings = FadingOverlay(panel, "ReportingScene");
    Text("Question", game->sceneReportings->gameObject(), kQuestionRect, "ID_ReportingQuestion",
         56);
    game->animatorResponse01 = GrowingButton(panel, "Answer01Button", kAnswer01Rect,
                                             "ID_ReportingAnswer01", game->btnResponse01);
    game->animatorResponse02 = GrowingButton(panel, "Answer02Button", kAnswer02Rect,
                                             "ID_ReportingAnswer02", game->btnResponse02);
    game->btnBack = BackButton(panel);

    game->clipIntro = Clip("Question");
    game->clipAnswer01 = Clip("Answer01");
    game->clipAnswer02 = Clip("Answer02");
    game->pathResponseCorrect = "Videos/Reporting/Game/ResponseCorrect.mp4";
    game->pathResponseWrong = "Videos/Reporting/Game/ResponseWrong.mp4";
    return game;
}

}  // namespace app
