// The games' feedback boxes, over the screens and the video: "try again", victory and
// lost in a window over a backdrop; the narration line along the top and the talking
// guide in the lower-left corner, small windows that leave the game behind them in view
// and in use.
#include "lessons/feedback_boxes.h"
#include "app/scene_helpers.h"
#include "app/screens.h"
#include "engine/ui/ui_graphic.h"

namespace app {

using namespace shell;

namespace {

// Above the threats exam's item and beside its score frame, clear of the answer boxes
// and the back button along the bottom.
constexpr engine::Rect kNarrationWindow{400, 870, 960, 170};
constexpr engine::Rect kMessageRect{40, 160, 1120, 280};
constexpr engine::Rect kTalkingWindow{40, 40, 560, 300};

template <typename BoxT>
BoxT* MessageBoxOf(const std::string& name, engine::GameObject* parent, const std::string& textId) {
    auto [object, window] = box_builders::BoxPanel(name, parent);
    Text("Text", window, kMessageRect, textId, 64);
    return object->AddComponent<BoxT>();
}

}  // namespace

void BuildFeedbackBoxes(engine::GameObject* parent) {
    MessageBoxOf<lessons::Box_TryAgain>("Box_TryAgain", parent, "ID_TryAgain");
    // The victory text depends on the game's mistakes: the game sets it when it shows.
    auto [victoryObject, victoryWindow] = box_builders::BoxPanel("Box_Victory", parent);
    FontSelector* victoryText = Text("Text", victoryWindow, kMessageRect, "ID_Victory", 64);
    victoryObject->AddComponent<lessons::Box_Victory>()->txtStatus = victoryText;
    MessageBoxOf<lessons::Box_Lost>("Box_Lost", parent, "ID_Lost");

    auto narration = box_builders::BoxWindow("Box_Narrative", parent, kNarrationWindow);
    auto* narrative = narration.box->AddComponent<lessons::Box_Narrative>();
    narrative->txtStatus = Text("Status", narration.window, {20, 15, 920, 140}, "", 44);
}

void BuildTalkingBox(engine::GameObject* parent) {
    auto talking = box_builders::BoxWindow("Box_Talking", parent, kTalkingWindow);
    auto* guide =
        Placed("Guide", talking.window, {20, 80, 200, 200})->AddComponent<engine::Image>();
    guide->sprite = "guide_talking";
    guide->raycastTarget = false;
    Text("Text", talking.window, {240, 80, 300, 200}, "ID_TalkingGuide", 40);
    talking.box->AddComponent<lessons::Box_Talking>();
}

}  // namespace app
