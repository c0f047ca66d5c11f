/*
 * Passes a tap on the button found on its own object to the event bus as the kind set in
 * RecognitionType, doing nothing if there is no button.
 */
#include "lessons/btn_recognition.h"

#include "engine/core/event_bus.h"

namespace lessons {

btnRecognition::btnRecognition() {
    RegisterHandler("onClick", [this] { onClick(); });
}

void btnRecognition::Start() {
    btnMain = GetComponent<shell::UI_Button>();
    if (btnMain)
        btnMain->AddEventListener(gameObject(), "onClick", "onSelectionChanged");
}

void btnRecognition::onClick() {
    engine::EventBus::Broadcast<lessons::RecognitionType>(kClickedEvent, RecognitionType);
}

}  // namespace lessons
