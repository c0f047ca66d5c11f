#pragma once
// A button that tells the event bus which kind of mine or ordnance it stands for.

#include "engine/scene/scene.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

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

}  // namespace lessons
