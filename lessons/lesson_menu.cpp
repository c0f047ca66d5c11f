/*
 * Drives a lesson screen with videos, an exam and an intro that plays until it has been watched.
 * AddVideo fills the table that WireButtons, HoldsTaps and onVideo share, so videos must be added
 * before Started wires the buttons. SetupMenu raises bShowingIntro for an unwatched lesson; the
 * flag holds back videos and, where ExamWaitsForBlock and BackWaitsForBlock say so, the exam and
 * back. While a GameBase among the children is playing, the screen ignores player time and back.
 */
#include "lessons/lesson_menu.h"

#include "engine/ui/ui_selectable.h"
#include "engine/ui/visible_graphics.h"

#include "engine/core/log.h"
#include "lessons/game_base.h"
#include "shell/boxes/fade_manager.h"
#include "shell/platform/firebase_manager.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/base_profile.h"
#include "shell/state/global_variables.h"

namespace lessons {

using shell::BaseProfile;
using shell::GlobalVariables;
using shell::MenuType;

LessonMenu::LessonMenu(MenuType type, std::string_view doneKey, std::string setupLog)
    : type_(type), doneKey_(doneKey), setupLog_(std::move(setupLog)) {
    RegisterHandler("MakeClickable", [this] { MakeClickable(); });
    RegisterHandler("onExam", [this] { onExam(); });
}

void LessonMenu::AddVideo(std::string handler, std::string id,
                          engine::Ref<shell::UI_Button>& button, std::string& path) {
    // Keeps pointers to the caller's button and path, so values assigned later are still seen;
    // both must outlive the entry.
    videos_.push_back({handler, std::move(id), &button, &path});
    const size_t index = videos_.size() - 1;
    // Captures the index, as a reference into videos_ could dangle when a later push_back moves
    // the elements.
    RegisterHandler(handler, [this, index] { onVideo(videos_[index]); });
}

void LessonMenu::Started() {
    Menu_Video::Started();
    WireButtons();
}

void LessonMenu::WireButtons() {
    for (const LessonVideo& video : videos_)
        if (*video.button)
            (*video.button)->AddEventListener(gameObject(), video.handler, "onSelectionChanged");
    if (btnExam)
        btnExam->AddEventListener(gameObject(), "onExam", "onSelectionChanged");
}

bool LessonMenu::IsDone() const {
    return BaseProfile::GetBoolValue(doneKey_);
}

void LessonMenu::SetupMenu() {
    Menu_Video::SetupMenu();
    if (!setupLog_.empty())
        engine::Log::Info(setupLog_);
    OnOpening();
    if (IsDone()) {
        bShowingIntro = false;
        return;
    }
    bShowingIntro = true;
    Invoke("MakeClickable", kBlockSeconds);
    if (cutSceneMenu) {
        // Once the intro has been watched to its end it does not come back at every
        // opening (the settings reset clears the flag).
        const std::string_view key = doneKey_;
        // Captures only a view of the key, so its text must stay alive until the intro ends.
        cutSceneMenu->Play([key] { BaseProfile::SetBoolValue(key, true); });
        cutSceneMenu->SetWrapMode(engine::CutScene::WrapMode::Once);
    }
}

// Mirrors the guards in GoToVideo and onExam. A control counts when it lies within a button's
// object.
bool LessonMenu::HoldsTaps(const engine::Selectable& control) const {
    if (!bShowingIntro)
        return false;
    const auto on = [&control](const engine::Ref<shell::UI_Button>& button) {
        return button && engine::IsWithin(control.gameObject(), button->gameObject());
    };
    if (ExamWaitsForBlock() && on(btnExam))
        return true;
    for (const LessonVideo& video : videos_)
        if (video.button && on(*video.button))
            return true;
    return false;
}

std::string LessonMenu::VideoEvent() const {
    return shell::ToString(type_) + "_Video";
}

void LessonMenu::onVideo(const LessonVideo& video) {
    StartCoroutine(GoToVideo(*video.path));
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(VideoEvent(), video.id);
}

engine::Routine LessonMenu::GoToVideo(std::string videoPath) {
    if (bShowingIntro)
        co_return;
    BeforeVideo();
    GlobalVariables::lastMenu = type_;
    // The qualified name picks the base routine; a plain GoToVideo could start this one again. The
    // wait below is a fixed step, not the video's length.
    StartCoroutine(Menu_Video::GoToVideo(videoPath));
    co_await engine::Wait(kVideoStepSeconds);
}

void LessonMenu::onExam() {
    if (bShowingIntro && ExamWaitsForBlock())
        return;
    // Checked before the fade: returning after FadeIn would leave the screen black with no game to
    // clear it.
    if (!HasExam()) {
        engine::Log::Info("The " + shell::ToString(type_) + " exam is not there yet");
        return;
    }
    if (shell::FadeManager* fader = shell::FadeManager::instance())
        fader->FadeIn();
    StartExam();
    if (shell::FirebaseManager* analytics = shell::FirebaseManager::instance())
        analytics->LogScreenEvent(VideoEvent(), "exam");
}

// The player is shared, so the time reported during a game may belong to the game's video.
void LessonMenu::OnPlayerTimeChanged(int64_t time) {
    if (IsGameRunning())
        return;
    Menu_Video::OnPlayerTimeChanged(time);
}

bool LessonMenu::IsGameRunning() const {
    for (const GameBase* game : gameObject()->GetComponentsInChildren<GameBase>(true))
        if (game->IsPlaying())
            return true;
    return false;
}

void LessonMenu::onBack() {
    if (IsGameRunning() || (BackWaitsForBlock() && bShowingIntro))
        return;
    BeforeBack();
    // An intro left before its end has not been watched.
    if (cutSceneMenu && cutSceneMenu->isPlaying())
        cutSceneMenu->Stop();
    // No member of this menu is read after DestroyMenu; the manager comes from its own accessor.
    DestroyMenu();
    if (shell::MainMenuManager* manager = shell::MainMenuManager::instance())
        manager->CreateBox(MenuType::MainMenu);
}

}  // namespace lessons
