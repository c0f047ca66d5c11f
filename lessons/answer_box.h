#pragma once
// One of the four answer boxes of the threats exam: it stands for a type of item
// (its caption changes at every ask), takes a tap as an answer, and reacts to a
// dragged item over it by growing smaller and telling the item it is there.

#include <optional>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/tap_gate.h"
#include "lessons/mine_type.h"
#include "server_core/ov_extensions.h"
#include "shell/widgets/font_selector.h"
#include "shell/widgets/ui_button.h"

namespace lessons {

// While closed for taps (between asks, and once an ask is answered) it holds back the taps
// of its button, so the window dims it and the console marks it as waiting.
class AnswerBox : public engine::Component, public engine::TapGate {
  public:
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kHideSeconds = 0.3;
    static constexpr double kResetMarksSeconds = 0.6;
    static constexpr float kHoverScale = 0.8f;

    int index = 0;
    MineType mineType = MineType::Safe;
    engine::Ref<shell::FontSelector> txtMineType;
    engine::Ref<engine::GameObject> objCorrect;
    engine::Ref<engine::GameObject> objWrong;

    AnswerBox();

    // Stores the type and shows its caption in the current language.
    void SetMineType(MineType type);
    void Show();
    void Hide();
    void ShowCorrect();
    void ShowWrong();
    void ResetCorrectAndWrong();
    void onAnswerClicked();
    // Opens or closes this box for taps; the game closes every box once an ask is
    // answered, so a second tap is never judged.
    void SetSelectable(bool value) { bCanSelect = value; }
    bool IsSelectable() const { return bCanSelect; }
    bool HoldsTaps(const engine::Selectable&) const override { return !bCanSelect; }

    void Awake() override;
    void Start() override;

  private:
    engine::Ref<shell::UI_Button> btnAnswerBox;
    bool bCanSelect = true;

    void OnTriggerEnter2D(const engine::Value& other);
    void OnTriggerExit2D(const engine::Value& other);
};

// What both threats exams do with their boxes at an ask: the four item types in a
// shuffled order (one for each box, in box order), and the landing point of the box an
// item is sent to (nothing, and logged, when the box has none).
std::vector<MineType> ShuffledMineTypes(const Orvanta::OV_Extensions::RandomSource& random);
std::optional<engine::Vector3> LandingPoint(
    const AnswerBox& box, const std::vector<engine::Ref<engine::GameObject>>& positions);

}  // namespace lessons
