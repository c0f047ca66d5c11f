/*
 * Holds the behaviour of several independent scene components. Those with buttons or sequencer
 * actions register handlers by name in their constructors, and the button listeners refer to the
 * same names. The prologue manager builds on the interactive one, so it answers to the handlers of
 * both. Most references are tested before use, so a scene may leave them unset.
 */
#include "lessons/template_components.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "shell/state/language.h"

namespace lessons {

// The row starts as not achieved: the tick is hidden and the cross shown. The index is only stored
// here.
void ObjectiveItem::Initialise(int index, const std::string& strTitleID,
                               const std::string& strDescID) {
    achievementIndex = index;
    if (txtTitle)
        txtTitle->SetText(strTitleID, true, shell::ELanguage::None, true);
    if (txtDescription)
        txtDescription->SetText(strDescID, true, shell::ELanguage::None, true);
    if (objTick)
        objTick->SetActive(false);
    if (objCross)
        objCross->SetActive(true);
}

CutsceneManager* CutsceneManager::instance() {
    return engine::SceneSingleton<CutsceneManager>::Get("CutsceneManager");
}

void CutsceneManager::Start() {
    if (bPlayOnStart && cutSceneToPlay)
        cutSceneToPlay->Play();
}

// Returns a pointer to the member list itself, not a copy, so it is valid only as long as the
// manager.
std::vector<engine::Ref<engine::CutScene>>* CutsceneManager::ListOf(CutseneType type) {
    switch (type) {
        case CutseneType::Prologue:
            return &Prologue;
        case CutseneType::MainMenu:
            return &MainMenu;
        case CutseneType::Threats:
            return &Threats;
        case CutseneType::WarningSigns:
            return &WarningSigns;
        case CutseneType::RiskBehaviors:
            return &RiskBehaviours;
        case CutseneType::Impacts:
            return &Impacts;
        case CutseneType::Reportings:
            return &Reportings;
    }
    // Reached only by a number cast to the enum that matches no kind; PlayCutscene then returns
    // without logging.
    return nullptr;
}

void CutsceneManager::PlayCutscene(CutseneType type, int index) {
    auto* list = ListOf(type);
    if (!list)
        return;
    // The range is tested before the element is read. With three entries, 0 to 2 pass while -1 and
    // 3 are logged; an unset entry within the range is logged too.
    if (index < 0 || static_cast<size_t>(index) >= list->size() ||
        !(*list)[static_cast<size_t>(index)]) {
        engine::Log::Error("No cut-scene " + std::to_string(index) + " of kind " +
                           std::to_string(static_cast<int>(type)));
        return;
    }
    (*list)[static_cast<size_t>(index)]->Play([] { engine::Log::Info("Cutscene done!"); });
}

Interactive_GameManager::Interactive_GameManager() {
    // StartGame is virtual, so this handler runs a derived manager's version if it has one.
    RegisterHandler("StartGame", [this] { StartGame(); });
    RegisterHandler("PlayBackgroundMusic", [this] { PlayBackgroundMusic(); });
    RegisterHandler("StopBackgroundMusic", [this] { StopBackgroundMusic(); });
    RegisterHandler("MakeScreenActive", [this] { MakeScreenActive(); });
    RegisterHandler("MakeScreenInActive", [this] { MakeScreenInActive(); });
}

void Interactive_GameManager::StartGame() {
    PlayBackgroundMusic();
    bCanInteract = true;
}

void Interactive_GameManager::PlayBackgroundMusic() {
    if (!audioBackgroundMusic)
        return;
    audioBackgroundMusic->loop = true;
    audioBackgroundMusic->Play();
}

// Stops the sound only; bCanInteract stays as it was.
void Interactive_GameManager::StopBackgroundMusic() {
    if (audioBackgroundMusic)
        audioBackgroundMusic->Stop();
}

Prologue_GameManager::Prologue_GameManager() {
    RegisterHandler("onGoToGame", [this] { onGoToGame(); });
}

Prologue_GameManager* Prologue_GameManager::instance() {
    return engine::SceneSingleton<Prologue_GameManager>::Get("Prologue_GameManager");
}

void Prologue_GameManager::onGoToGame() {
    if (!btnGoToGame)
        return;
    // Taps are shut off before the shrinking starts, so the button takes none during the 0.3
    // seconds that it is still visible.
    btnGoToGame->SetInteractable(false);
    engine::Tweens::LocalScale(btnGoToGame->gameObject(), engine::Vector3{}, 0.3)
        .SetEase(engine::Ease::OutElastic);
}

btnRecognition::btnRecognition() {
    RegisterHandler("onClick", [this] { onClick(); });
}

void btnRecognition::Start() {
    // Replaces whatever the scene had set with the button on this same object; without one, no
    // listener is added.
    btnMain = GetComponent<shell::UI_Button>();
    if (btnMain)
        btnMain->AddEventListener(gameObject(), "onClick", "onSelectionChanged");
}

void btnRecognition::onClick() {
    // The member RecognitionType hides the enum here, so the type is written with lessons:: while
    // the argument is the member's value.
    engine::EventBus::Broadcast<lessons::RecognitionType>(kClickedEvent, RecognitionType);
}

namespace {

// Shared by the three checks, which differ only in the type they test. It logs and returns, so a
// missing resource does not stop the caller.
void ReportMissing(bool missing, const std::string& Name) {
    if (missing)
        engine::Log::Info(Name + " : Not Loaded");
}

}  // namespace

void GameResources::CheckObject(const engine::GameObject* obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

void GameResources::CheckAudioClip(const engine::AudioClipRef& obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

void GameResources::CheckGUISkins(const void* obj, const std::string& Name) {
    ReportMissing(obj == nullptr, Name);
}

void GameSpeedController::Update() {
    // The clamped value is written back: 0.2 becomes 0.5, 25 becomes 10 and 3 stays. A speed of 0
    // also becomes 0.5, so this component cannot be used to stop the clock.
    curSpeed = curSpeed < kMinSpeed ? kMinSpeed : std::min(curSpeed, kMaxSpeed);
    engine::Time::SetTimeScale(curSpeed);
}

FreeCoinItem::FreeCoinItem() {
    RegisterHandler("onBuy", [this] { onBuy(); });
}

// The listener names the handler registered in the constructor; the two strings must match.
void FreeCoinItem::Started() {
    if (btnBuy)
        btnBuy->AddEventListener(gameObject(), "onBuy", "onSelectionChanged");
}

}  // namespace lessons
