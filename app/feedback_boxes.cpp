// The games' feedback boxes, over the screens and the video: "try again", victory and
// lost in a window over a backdrop; the narration line and the talking guide as small
// windows at the bottom that leave the game behind them in view and in use.
#include "lessons/feedback_boxes.h"
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/ui/ui_graphic.h"

namespace app {

using namespace shell;

namespace {

constexpr engine::Rect kNarrationWindow{260, 40, 1400, 180};
constexpr engine::Rect kTalkingWindow{40, 40, 560, 300};

template <typename BoxT>
BoxT* MessageBoxOf(const std::string& name, engine::GameObject* parent, const std::string& textId) {
    auto [object, window] = box_builders::BoxPanel(name, parent);
    Text("Text", window, {40, 160, 1120, 280}, textId, 64);
    return object->AddComponent<BoxT>();
}

}  // namespace

void BuildFeedbackBoxes(engine::GameObject* parent) {
    MessageBoxOf<lessons::Box_TryAgain>("Box_TryAgain", parent, "ID_TryAgain");
    MessageBoxOf<lessons::Box_Victory>("Box_Victory", parent, "ID_Victory");
    MessageBoxOf<lessons::Box_Lost>("Box_Lost", parent, "ID_Lost");

    auto narration = box_builders::BoxWindow("Box_Narrative", parent, kNarrationWindow);
    auto* narrative = narration.box->AddComponent<lessons::Box_Narrative>();
    narrative->txtStatus = Text("Status", narration.window, {20, 20, 1360, 140}, "", 48);

    auto talking = box_builders::BoxWindow("Box_Talking", parent, kTalkingWindow);
    auto* guide =
        Placed("Guide", talking.window, {20, 80, 200, 200})->AddComponent<engine::Image>();
    guide->sprite = "guide_talking";
    guide->raycastTarget = false;
    Text("Text", talking.window, {240, 80, 300, 200}, "ID_TalkingGuide", 40);
    talking.box->AddComponent<lessons::Box_Talking>();
}

}  // namespace app
