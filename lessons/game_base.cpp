/*
 * Gives the lesson games their shared parts: the answer lock, panel and item showing, and the
 * response video's path from black cover to surface and back. GoToVideo covers the screen, starts
 * the video and uncovers it; the player's callbacks later start HideMovieTexture, which takes the
 * surface away under the same cover. ownPlayId_ tells this game's video from others on the player.
 * CloseGame can interrupt any of this, so flags record a cover or hide left half-way.
 */
#include "lessons/game_base.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "lessons/feedback_boxes.h"
#include "shell/boxes/fade_manager.h"
#include "shell/media/media_player_manager.h"
#include "shell/media/movie_surface.h"
#include "shell/media/sound_manager.h"
#include "shell/media/video_start.h"
#include "shell/screens/back_key_router.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/screens/menu.h"

namespace lessons {

using shell::FadeManager;

// Invoke, CancelInvoke and button listeners find these methods by string, so a renamed handler
// must be renamed at its callers too.
GameBase::GameBase() {
    RegisterHandler("onBack", [this] { onBack(); });
    RegisterHandler("onPlayPause", [this] { onPlayPause(); });
    RegisterHandler("HidePlayPause", [this] { HidePlayPause(); });
    RegisterHandler("MakeClickable", [this] { MakeClickable(); });
    RegisterHandler("onAlphaUpdate",
                    [this](const engine::Value& value) { onAlphaUpdate(value.AsFloat()); });
}

void GameBase::Awake() {
    shell::Menu* screen = gameObject()->GetComponentInParent<shell::Menu>();
    if (!screen)
        return;
    const engine::GameObject* panel = gameObject();
    // Walks up from each item's object and drops the item if it meets the panel, so an item on the
    // panel itself goes too. A null item has no object to walk from and stays in the list.
    std::erase_if(screen->itemAnimators, [panel](const engine::Ref<shell::ItemAnimator>& item) {
        for (const engine::GameObject* object = item ? item->gameObject() : nullptr; object;
             object = object->parent())
            if (object == panel)
                return true;
        return false;
    });
}

// The call is virtual: a game that overrides onBack, as Game007_Reportings does, applies its own
// lock to the back key as well.
void GameBase::Update() {
    if (IsPlaying() && shell::BackKeyRouter::PressLeftToRunningGame())
        onBack();
}

double GameBase::ClipLength(const engine::AudioClipRef& clip) {
    return clip ? clip->length : 0.0;
}

void GameBase::PlayClip(const engine::AudioClipRef& clip) {
    if (shell::SoundManager* sound = shell::SoundManager::instance())
        sound->PlayAudioClip(clip, engine::Vector3{}, 1);
}

// Does not cancel a reopening already pending; TakeAnswer and CloseGame do that.
void GameBase::LockAnswers(double seconds) {
    bCanClick = false;
    Invoke("MakeClickable", seconds);
}

// The first press closes the lock, so a second one gets false until MakeClickable runs again.
// Cancelling the pending reopening keeps the lock closed during the response.
bool GameBase::TakeAnswer() {
    if (!bCanClick)
        return false;
    bCanClick = false;
    CancelInvoke("MakeClickable");
    return true;
}

// Cancels the fade under way so that two opposite fades don't both drive alpha. Input switches at
// once: a closing panel takes no more presses while it is still visible.
void GameBase::FadePanel(engine::CanvasGroup* panel, bool shown) {
    if (!panel)
        return;
    engine::Tweens::Cancel(panel->gameObject());
    engine::Tweens::Alpha(panel, shown ? 1.0f : 0.0f, kPanelFadeSeconds);
    panel->interactable = shown;
    panel->blocksRaycasts = shown;
}

void GameBase::HidePanelAtOnce(engine::CanvasGroup* panel) {
    if (!panel)
        return;
    // Without this a running fade would go on and overwrite the alpha set below.
    engine::Tweens::Cancel(panel->gameObject());
    panel->alpha = 0;
    panel->interactable = false;
    panel->blocksRaycasts = false;
}

void GameBase::ShowTalking(bool shown) {
    Box_Talking* talking = Box_Talking::instance();
    if (!talking)
        return;
    if (shown)
        talking->Show();
    else if (talking->bActive)
        talking->Hide();
}

void GameBase::ShowItem(const engine::Ref<shell::ItemAnimator>& item) {
    if (item)
        item->ShowAnimations();
}

void GameBase::HideItem(const engine::Ref<shell::ItemAnimator>& item) {
    if (item)
        item->HideAnimations(0);
}

// Stops the item's tweens and routines before hiding it, since a pending step could otherwise
// bring it back into view.
void GameBase::HideItemAtOnce(const engine::Ref<shell::ItemAnimator>& item) {
    if (!item)
        return;
    engine::Tweens::Cancel(item->gameObject());
    item->StopAllCoroutines();
    item->HideAnimationsIntant();
    item->animationStatus = false;
}

void GameBase::Started() {
    if (rawMovieImage) {
        matMovie = rawMovieImage->texture;
        rawMovieCanvas = rawMovieImage->GetComponent<engine::CanvasGroup>();
    }
    if (mediaPlayer)
        mediaPlayer->AddListener(this);
}

// True only if the player is still on the video this game started last; callers may use
// mediaPlayer without a null check after it.
bool GameBase::IsOwnVideo() const {
    return mediaPlayer && mediaPlayer->IsFromPlay(ownPlayId_);
}

void GameBase::ShowBlackScreen() {
    // Recorded even when there is no fader; CloseGame reads it to know that a cover was left up.
    bBlackScreenShown_ = true;
    if (FadeManager* fader = FadeManager::instance())
        fader->FadeIn();
}

void GameBase::HideBlackScreen() {
    bBlackScreenShown_ = false;
    if (FadeManager* fader = FadeManager::instance())
        fader->FadeOut();
}

// The video starts and its surface fades in while the cover is up, so the change is not seen. A
// video that can't start clears the cover again, or the screen would stay black.
engine::Routine GameBase::GoToVideo(std::string videoPath) {
    ShowBlackScreen();
    co_await engine::Wait(kCoverSeconds);
    if (!PlayVideo(videoPath)) {
        engine::Log::Info("Can't play movie");
        HideBlackScreen();
        co_return;
    }
    ShowMovieTexture();
    co_await engine::Wait(kCoverSeconds);
    HideBlackScreen();
}

// False means an empty path or no player; true means the start was requested, not that frames are
// showing.
bool GameBase::PlayVideo(const std::string& videoPath) {
    if (videoPath.empty() || !mediaPlayer)
        return false;
    engine::Log::Info("Playing video from game : " + videoPath);
    // An earlier PlayCustomVideo may have left the player drawing on the game's own image.
    DrawOnSharedSurface();
    // Response videos can be neither skipped nor advanced.
    ownPlayId_ = shell::StartVideo(videoPath, {.player = mediaPlayer.get(),
                                               .surface = rawMovieCanvas.get(),
                                               .loop = false,
                                               .buttons = shell::VideoStart::SkipAndNext{}});
    return true;
}

bool GameBase::PlayCustomVideo(const std::string& videoPath, engine::RawImage* rawImage,
                               bool bLoop) {
    if (videoPath.empty() || !mediaPlayer)
        return false;
    customRawMovieImage = rawImage;
    if (rawImage) {
        customMatMovie = rawImage->texture;
        // Its frames go to the game's own surface, under the game's buttons: the shared
        // surface over the screens stays hidden.
        mediaPlayer->renderTarget = rawImage;
    }
    // Later calls reuse the group of the first custom surface.
    if (rawImage && !customRawMovieCanvas)
        customRawMovieCanvas = rawImage->GetComponent<engine::CanvasGroup>();
    ownPlayId_ = shell::StartVideo(
        videoPath,
        {.player = mediaPlayer.get(), .surface = customRawMovieCanvas.get(), .loop = bLoop});
    shell::MovieSurface::Set(customRawMovieCanvas.get(), 1);
    ShowMovieTexture();
    return true;
}

void GameBase::StopVideo() {
    if (mediaPlayer)
        mediaPlayer->Stop();
}

void GameBase::FadeSurfaces(float from, float to) {
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()})
        shell::MovieSurface::Fade(group, from, to, kSurfaceFadeSeconds);
}

void GameBase::ShowMovieTexture() {
    // Arms the end check in OnPlayerTimeChanged again for the new video.
    bVideoEnding = false;
    FadeSurfaces(0, 1);
}

void GameBase::onAlphaUpdate(float val) {
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()})
        shell::MovieSurface::Set(group, val);
}

void GameBase::SetSurfacesInput(bool on) {
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()})
        shell::MovieSurface::SetInput(group, on);
}

// Both the last-second check and the stop event can ask for this; the flag makes a second request
// return while the first is running. Input goes off and the surfaces fade under the cover, which
// lifts two steps after the start.
engine::Routine GameBase::HideMovieTexture() {
    if (bHidingMovieTexture)
        co_return;
    engine::Log::Info("HideMovieTexture");
    bHidingMovieTexture = true;
    ShowBlackScreen();
    co_await engine::Wait(kHideStepSeconds);
    SetSurfacesInput(false);
    FadeSurfaces(1, 0);
    co_await engine::Wait(kHideStepSeconds);
    bHidingMovieTexture = false;
    HideBlackScreen();
}

void GameBase::StartHide() {
    if (gameObject() && gameObject()->activeInHierarchy())
        StartCoroutine(HideMovieTexture());
}

// Does the work of HideMovieTexture without its waits, for when that routine has been stopped. The
// flag must be cleared here, or later hides would return at once.
void GameBase::PutAwayNow() {
    SetSurfacesInput(false);
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()})
        shell::MovieSurface::Set(group, 0);
    bHidingMovieTexture = false;
    HideBlackScreen();
}

// Harmless on a game that isn't running, which lets StartGame use it as a reset. The half-way
// state is read first, before stopping the video can bring in further events.
void GameBase::CloseGame() {
    // A routine stopped half-way would leave the black cover up or a surface showing.
    const bool leftHalfWay = bHidingMovieTexture || bBlackScreenShown_;
    StopAllCoroutines();
    CancelInvoke();
    bActive = false;
    bCanClick = false;
    // Its video would go on playing, unseen, under whatever comes next.
    if (IsOwnVideo() && mediaPlayer->AbleToPlay())
        mediaPlayer->Stop();
    // Leaves the player pointing at the shared image for whoever plays next.
    DrawOnSharedSurface();
    if (leftHalfWay)
        PutAwayNow();
}

void GameBase::DrawOnSharedSurface() {
    if (mediaPlayer && rawMovieImage)
        mediaPlayer->renderTarget = rawMovieImage;
}

void GameBase::OnDisable() {
    // The screen the game lies in has switched it off: the game is closed.
    CloseGame();
}

void GameBase::onBack() {
    CloseGame();
    // Has to follow CloseGame, which would stop the hiding routine if it were started earlier.
    StartHide();
    // The game's panel lies inside the screen that started it: leaving that screen takes
    // the game away, so the main menu is not opened under a game still showing.
    if (shell::Menu* screen = gameObject()->GetComponentInParent<shell::Menu>())
        screen->DestroyMenu();
    if (shell::MainMenuManager* manager = shell::MainMenuManager::instance())
        manager->CreateBox(shell::MenuType::MainMenu);
    // This game's own video was already dealt with by CloseGame, so this pauses whatever the
    // player is still playing.
    if (mediaPlayer && mediaPlayer->IsPlaying())
        mediaPlayer->Pause();
}

std::string GameBase::GetFormattedTime(int64_t time) const {
    return shell::MediaPlayerManager::FormattedTime(time, videoLength);
}

// A report of 98.5 is ignored, one of 99 passes. The length is read here for GetFormattedTime,
// which formats against it.
void GameBase::OnPlayerBuffering(float percentage) {
    if (percentage < 99 || !IsOwnVideo())
        return;
    videoLength = shell::MediaPlayerManager::MinutesAndSeconds(mediaPlayer->Length());
    ShowMovieTexture();
}

// Starts hiding before the video runs out, so the cover is on its way when the last frame comes.
// bVideoEnding lets this happen once per showing, although time reports keep arriving.
void GameBase::OnPlayerTimeChanged(int64_t time) {
    if (!bActive || !IsOwnVideo() || bVideoEnding)
        return;
    if (mediaPlayer->Length() - time < kLastSecondMs) {
        bVideoEnding = true;
        StartHide();
    }
}

// Covers a video that stops before its last stretch. If the hide is already running, its guard
// makes this second start do nothing.
void GameBase::OnPlayerStopped() {
    if (!isActiveAndEnabled() || !IsOwnVideo())
        return;
    StartHide();
}

}  // namespace lessons
