/*
 * Runs the intro game from a fresh start to the menu that follows it. Finds raise the score
 * through AnimateScores, and onDone turns that score into an answer. It then starts two coroutines
 * side by side: a reveal that walks over btnMines on a fixed schedule, and an ending that waits
 * for the cut-scene's length. Both work on the same mines and panel, so ResetGame stops them
 * before it restores anything.
 */
#include "lessons/game002_intro.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/scene/scene_singleton.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/menu.h"
#include "shell/state/localisation.h"
#include "shell/state/player_profile.h"

namespace lessons {

namespace {

// Both margins add up: a 20 s answer clip closes the game after 20 + 0.1 + 0.5 = 20.6 s.
constexpr double kEndMarginSeconds = 0.5;
constexpr double kClipMarginSeconds = 0.1;

}  // namespace

Game002_Intro::Game002_Intro() {
    RegisterHandler("onDone", [this] { onDone(); });
}

Game002_Intro* Game002_Intro::instance() {
    return engine::SceneSingleton<Game002_Intro>::Get("Game002_Intro");
}

void Game002_Intro::Start() {
    if (btnDone)
        btnDone->AddEventListener(gameObject(), "onDone", "onSelectionChanged");
}

void Game002_Intro::ShowScores() {
    if (txtScores)
        txtScores->text = shell::ShownDigits("x " + std::to_string(curScores));
}

void Game002_Intro::ResetGame() {
    // The reveal, answer and ending of an earlier game must not run into this one.
    StopAllCoroutines();
    for (auto& answer : {cutSceneAnswer01, cutSceneAnswer02, cutSceneAnswer03})
        if (answer && answer->isPlaying())
            answer->Stop();
    for (auto& mine : btnMines) {
        if (mine) {
            mine->RestoreLook();
            mine->ResetMine();
        }
    }
    for (auto& icon : collectedMines) {
        if (icon) {
            // The elastic growth started by AnimateScores would otherwise carry on and overwrite
            // the zero scale.
            engine::Tweens::Cancel(icon->gameObject());
            icon->transform().localScale = {0, 0, 0};
        }
    }
    if (objScores) {
        // A shake cut off midway leaves an odd scale, so the row is set back to one after the
        // cancel.
        engine::Tweens::Cancel(objScores.get());
        objScores->transform().localScale = engine::Vector3::One();
    }
    // onDone shrinks this button to nothing; without the reset the next game would have no visible
    // Done button.
    if (btnDone) {
        engine::Tweens::Cancel(btnDone->gameObject());
        btnDone->transform().localScale = engine::Vector3::One();
    }
    curScores = 0;
    curFoundIndex = 0;
    ShowScores();
}

void Game002_Intro::StartGame() {
    ResetGame();
    if (btnDone)
        btnDone->AddEventListener(gameObject(), "onDone", "onSelectionChanged");
    if (canvasGame) {
        // A fade-out left from EndingSequence would work against the fade-in, so it is cancelled
        // first.
        engine::Tweens::Cancel(canvasGame->gameObject());
        engine::Tweens::Alpha(canvasGame.get(), 1, kPanelFadeSeconds);
        canvasGame->interactable = true;
        canvasGame->blocksRaycasts = true;
    }
    if (cutSceneIntroGame)
        cutSceneIntroGame->Play();
    engine::Log::Info("Going to game scene");
}

void Game002_Intro::InitialiseButton() {
    ResetGame();
    if (btnDone)
        btnDone->AddEventListener(gameObject(), "onDone", "onSelectionChanged");
}

void Game002_Intro::AnimateScores(engine::Image* imgIcon) {
    // A find beyond the last score icon still counts; it has no icon to fill.
    if (curFoundIndex >= 0 && static_cast<size_t>(curFoundIndex) < collectedMines.size()) {
        if (engine::Image* icon = collectedMines[static_cast<size_t>(curFoundIndex)].get()) {
            engine::Tweens::LocalScale(icon->gameObject(), engine::Vector3::One(), 0.5)
                .SetEase(engine::Ease::OutElastic);
            // Without a source image the icon still grows, with the sprite it already has.
            if (imgIcon)
                icon->sprite = imgIcon->sprite;
        }
    }
    if (objScores)
        engine::Tweens::ShakeScale(objScores.get(), 0.5, {0.5f, 0.5f, 0.5f}, 5);
    // Both counters rise after the icon is filled, so the first find uses icon 0 and leaves the
    // score at 1.
    ++curScores;
    ++curFoundIndex;
    ShowScores();
}

void Game002_Intro::onDone() {
    engine::Log::Info("Done clicked!");
    engine::CutScene* cutScene = nullptr;
    const char* message = nullptr;
    // Exactly seven finds give answer 01 and none gives answer 03; any other score, such as 3,
    // gives answer 02.
    if (curScores == kAllMines) {
        cutScene = cutSceneAnswer01.get();
        StartCoroutine(Answer01Behavior());
        message = "Playing response 01";
    } else if (curScores == 0) {
        cutScene = cutSceneAnswer03.get();
        StartCoroutine(Answer03Behavior());
        message = "Playing response 03";
    } else {
        cutScene = cutSceneAnswer02.get();
        StartCoroutine(Answer02Behavior());
        message = "Playing response 02";
    }
    engine::Log::Info(message);
    if (cutScene)
        cutScene->Play();
    if (btnDone) {
        engine::Tweens::LocalScale(btnDone->gameObject(), {0, 0, 0}, 0.5)
            .SetEase(engine::Ease::OutQuart);
    }
    // With no cut-scene set the length is 0, so the ending still runs, after 0.6 s in all.
    const double length = cutScene ? cutScene->length() : 0;
    StartCoroutine(EndingSequence(static_cast<float>(length + kClipMarginSeconds)));
}

// The schedule is taken by value so that it lives in the coroutine's frame; the AnswerXXBehavior
// methods pass a temporary that is gone once they return.
engine::Routine Game002_Intro::Reveal(RevealSchedule schedule) {
    co_await engine::Wait(schedule.firstWait);
    double clock = schedule.firstWait;
    // A copy: the walk must not see the list change under it.
    const std::vector<engine::Ref<MineButton>> mines = btnMines;
    for (const auto& mine : mines) {
        // Takes the mines that can still be tapped. The state is read when the walk reaches each
        // mine, not when the reveal starts.
        if (!mine || !mine->bCanClick || !mine->isClickable)
            continue;
        StartCoroutine(mine->ShowMineFromGround(true, schedule.phase1HideAfter));
        co_await engine::Wait(schedule.phase1Step);
        // When this flag is off the steps are not counted, so each mine shown here pushes the
        // second walk back by one step.
        if (schedule.phase1AdvancesClock)
            clock += schedule.phase1Step;
    }
    // Waits only for what is left until the second walk. In answer 02 with three missed mines the
    // clock reads 2 + 3 * 0.2 = 2.6, so it waits 3.4 s to reach 6.
    if (clock < schedule.phase2Start)
        co_await engine::Wait(schedule.phase2Start - clock);
    clock = schedule.phase2Start;
    for (const auto& mine : mines) {
        if (!mine || !mine->isHidden)
            continue;
        StartCoroutine(mine->ShowMineFromGround(true, false));
        co_await engine::Wait(0.2);
        clock += 0.2;
    }
    // Same reckoning for the safe items: in answer 02 two hidden mines bring the clock to 6.4,
    // which leaves 4.6 s until 11.
    if (clock < schedule.phase3Start)
        co_await engine::Wait(schedule.phase3Start - clock);
    for (const auto& mine : mines) {
        if (!mine || !mine->isSafe)
            continue;
        StartCoroutine(mine->ShowMineFromGround(true, false));
        co_await engine::Wait(0.5);
    }
}

engine::Routine Game002_Intro::Answer01Behavior() {
    // With no mine left for the first walk, the hidden ones start at 2 + 8 = 10 s.
    return Reveal({2, false, 0.5, false, 10, 14});
}

engine::Routine Game002_Intro::Answer02Behavior() {
    return Reveal({2, true, 0.2, true, 6, 11});
}

engine::Routine Game002_Intro::Answer03Behavior() {
    // The first walk waits 9 s; seven missed mines then take 1.4 s, leaving 1.6 s before the
    // hidden ones at 12.
    return Reveal({9, true, 0.2, true, 12, 18});
}

engine::Routine Game002_Intro::EndingSequence(float clipTime) {
    // This is the only wait, so everything below runs in one go and needs no further resume after
    // DestroyMenu has switched the game off.
    co_await engine::Wait(clipTime + kEndMarginSeconds);
    for (auto& mine : btnMines)
        if (mine)
            mine->ResetMine();
    // The game's panel lies inside the intro screen; leaving it switches the game off.
    if (shell::Menu* intro = gameObject()->GetComponentInParent<shell::Menu>())
        intro->DestroyMenu();
    if (canvasGame) {
        // Input is cut at once, since the panel stays partly visible for the half second of the
        // fade.
        canvasGame->interactable = false;
        canvasGame->blocksRaycasts = false;
        engine::Tweens::Alpha(canvasGame.get(), 0, kPanelFadeSeconds);
    }
    if (shell::MainMenuManager* manager = shell::MainMenuManager::instance()) {
        manager->CreateBox(shell::PlayerProfile::UserRegistered() ? shell::MenuType::MainMenu
                                                                  : shell::MenuType::LoginMenu);
    }
}

}  // namespace lessons
