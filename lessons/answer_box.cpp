/*
 * Runs one answer box around the flag bCanSelect and a set of scale tweens. A tap travels from the
 * button through a named handler to the event bus, which receives the box itself as the answer.
 * Trigger events also arrive by name, change the box's size and are passed on to the object that
 * touched it. The box and its two marks are shown and hidden purely by their local scale.
 */
#include "lessons/answer_box.h"

#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/physics.h"

namespace lessons {

using engine::Ease;
using engine::Vector3;
namespace Tweens = engine::Tweens;

// These strings are the link to the callers: Start names "onAnswerClicked" and Hide names
// "ResetCorrectAndWrong", so renaming a method means changing both places, and the compiler does
// not check it.
AnswerBox::AnswerBox() {
    RegisterHandler("onAnswerClicked", [this] { onAnswerClicked(); });
    RegisterHandler("ResetCorrectAndWrong", [this] { ResetCorrectAndWrong(); });
    RegisterHandler("OnTriggerEnter2D", [this](const engine::Value& v) { OnTriggerEnter2D(v); });
    RegisterHandler("OnTriggerExit2D", [this](const engine::Value& v) { OnTriggerExit2D(v); });
}

void AnswerBox::Awake() {
    btnAnswerBox = GetComponent<shell::UI_Button>();
}

void AnswerBox::Start() {
    if (btnAnswerBox)
        btnAnswerBox->AddEventListener(gameObject(), "onAnswerClicked", "onSelectionChanged");
    ResetCorrectAndWrong();
}

void AnswerBox::SetMineType(MineType type) {
    mineType = type;
    if (txtMineType)
        txtMineType->SetText(CaptionOf(type), true, shell::ELanguage::None, false);
}

void AnswerBox::Show() {
    Tweens::LocalScale(gameObject(), Vector3::One(), kShowSeconds).SetEase(Ease::OutFlash);
    bCanSelect = true;
}

void AnswerBox::Hide() {
    Tweens::LocalScale(gameObject(), Vector3{}, kHideSeconds).SetEase(Ease::InFlash);
    // The marks reset 0.6 s after the call, 0.3 s after the box has finished shrinking, so they do
    // not vanish before it does.
    Invoke("ResetCorrectAndWrong", kResetMarksSeconds);
}

void AnswerBox::ShowCorrect() {
    if (objCorrect)
        Tweens::LocalScale(objCorrect.get(), Vector3::One(), 0.5).SetEase(Ease::OutElastic);
}

void AnswerBox::ShowWrong() {
    if (objWrong)
        Tweens::LocalScale(objWrong.get(), Vector3::One(), 0.5).SetEase(Ease::OutElastic);
}

void AnswerBox::ResetCorrectAndWrong() {
    for (auto* mark : {objCorrect.get(), objWrong.get()}) {
        if (mark) {
            // A ShowCorrect or ShowWrong tween still running would write the scale again and bring
            // the mark back, so it is cancelled before the zero is set.
            Tweens::Cancel(mark);
            mark->transform().localScale = Vector3{};
        }
    }
}

void AnswerBox::onAnswerClicked() {
    if (!bCanSelect)
        return;
    // Closed before the broadcast, so a listener that reopens the box in answer to the event is
    // not overruled here.
    bCanSelect = false;
    engine::EventBus::Broadcast<AnswerBox*>("AnswerSelected", this);
}

void AnswerBox::OnTriggerEnter2D(const engine::Value& other) {
    // Anything but a box collider, a null component included, gives null here and is ignored.
    auto* collider = dynamic_cast<engine::BoxCollider2D*>(other.AsComponent());
    if (!collider)
        return;
    Tweens::LocalScale(gameObject(), Vector3::One() * kHoverScale, 0.5).SetEase(Ease::OutQuart);
    collider->gameObject()->SendMessage("AnswerBoxEnter", engine::Value(this),
                                        engine::SendMessageOptions::DontRequireReceiver);
}

void AnswerBox::OnTriggerExit2D(const engine::Value& other) {
    auto* collider = dynamic_cast<engine::BoxCollider2D*>(other.AsComponent());
    if (!collider)
        return;
    Tweens::LocalScale(gameObject(), Vector3::One(), 0.5).SetEase(Ease::OutQuart);
    collider->gameObject()->SendMessage("AnswerBoxExit", engine::Value(this),
                                        engine::SendMessageOptions::DontRequireReceiver);
}

std::vector<MineType> ShuffledMineTypes(const Orvanta::OV_Extensions::RandomSource& random) {
    // Each type is listed once and then only reordered, so no type can repeat or go missing.
    std::vector<MineType> types{MineType::Mine, MineType::IED, MineType::UXO, MineType::Safe};
    Orvanta::OV_Extensions::Shuffle(types, random);
    return types;
}

std::optional<engine::Vector3> LandingPoint(
    const AnswerBox& box, const std::vector<engine::Ref<engine::GameObject>>& positions) {
    const size_t slot = static_cast<size_t>(box.index);
    // The sign is tested on the int because -1 cast to size_t is a huge number; with four
    // positions, index 4 fails the size test, and an unset position is refused as well.
    if (box.index < 0 || slot >= positions.size() || !positions[slot]) {
        engine::Log::Error("No answer position for box " + std::to_string(box.index));
        return std::nullopt;
    }
    const engine::Vector2 target = positions[slot]->rectTransform().anchoredPosition;
    return engine::Vector3{target.x, target.y, 0};
}

}  // namespace lessons
