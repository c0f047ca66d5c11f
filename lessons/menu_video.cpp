/*
 * Plays lesson videos on the one shared player and brings the user back afterwards. GoToVideo
 * covers the screen, closes the menu, starts the video and hands it to Menu_VideoMain, which then
 * answers for its end. Since several screens can listen to the same player, Menu_VideoMain
 * remembers the play id and ignores events of other plays. The last second, the stop, a failure
 * and the back key lead to the same hide routine, and bHidingMovieTexture keeps overlapping calls
 * from fading twice.
 */
#include "lessons/menu_video.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "shell/boxes/fade_manager.h"
#include "shell/media/media_player_manager.h"
#include "shell/media/movie_surface.h"
#include "shell/media/video_start.h"
#include "shell/screens/main_menu_manager.h"
#include "shell/state/global_variables.h"

namespace lessons {

using shell::FadeManager;
using shell::GlobalVariables;
using shell::MainMenuManager;
using shell::MediaPlayerManager;
using shell::MenuType;
using shell::MovieSurface;

// Handlers are reached by name: the Invoke in ShowMovieTexture depends on the first one being
// registered here.
Menu_Video::Menu_Video() {
    RegisterHandler("ResetVideoEnding", [this] { ResetVideoEnding(); });
    RegisterHandler("onVolumeChanged",
                    [this](const engine::Value& value) { onVolumeChanged(value.AsFloat()); });
    RegisterHandler("onTimerBeginDrag",
                    [this](const engine::Value& value) { onTimerBeginDrag(value.AsFloat()); });
    RegisterHandler("onTimerEndDrag",
                    [this](const engine::Value& value) { onTimerEndDrag(value.AsFloat()); });
}

void Menu_Video::Started() {
    Menu::Started();
    if (mediaPlayer)
        mediaPlayer->AddListener(this);
    if (rawMovieImage)
        rawMovieCanvas = rawMovieImage->GetComponent<engine::CanvasGroup>();
}

void Menu_Video::SetupMenu() {
    Menu::SetupMenu();
    // The surface starts transparent and without input, so that an unseen layer does not take the
    // touches meant for the menu.
    MovieSurface::Set(rawMovieCanvas.get(), 0);
    MovieSurface::SetInput(rawMovieCanvas.get(), false);
}

bool Menu_Video::PlayVideo(const std::string& videoPath, bool bLoop, bool bShowSkip,
                           bool bShowNext) {
    if (videoPath.empty())
        return false;
    engine::Log::Info("Playing video : " + videoPath);
    shell::StartVideo(videoPath, {.player = mediaPlayer.get(),
                                  .surface = rawMovieCanvas.get(),
                                  .loop = bLoop,
                                  .buttons = shell::VideoStart::SkipAndNext{bShowSkip, bShowNext}});
    return true;
}

void Menu_Video::ShowMovieTexture() {
    engine::Log::Info("Showing movie textures");
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()}) {
        MovieSurface::Set(group, 1);
        MovieSurface::SetInput(group, true);
    }
    // The mark is cleared now and once more two seconds later, so one set in the first moments of
    // showing does not block the hide at the video's real end.
    bVideoEnding = false;
    Invoke("ResetVideoEnding", kResetEndingSeconds);
}

engine::Routine Menu_Video::HideMovieTexture() {
    // The last-second event and the stop that follows both start this routine; the mark lets only
    // the first one fade.
    if (bHidingMovieTexture)
        co_return;
    bHidingMovieTexture = true;
    engine::Log::Info("HideMovieTexture");
    if (FadeManager* fader = FadeManager::instance())
        fader->FadeIn();
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()}) {
        MovieSurface::SetInput(group, false);
        MovieSurface::Fade(group, 1, 0, kHideFadeSeconds);
    }
    co_await engine::Wait(kHideFadeSeconds);
    if (FadeManager* fader = FadeManager::instance())
        fader->FadeOut();
    // The marks are cleared only after this second wait, 2 s from the start. A stop that comes 1 s
    // after the last-second event therefore still finds the routine running.
    co_await engine::Wait(1.0);
    bHidingMovieTexture = false;
    bVideoEnding = false;
}

void Menu_Video::StartHide() {
    StartCoroutine(HideMovieTexture());
}

void Menu_Video::onAlphaUpdate(float val) {
    for (engine::CanvasGroup* group : {rawMovieCanvas.get(), customRawMovieCanvas.get()})
        if (group)
            MovieSurface::Set(group, val);
}

// The path is taken by value because the routine is suspended before it uses it; a reference could
// outlive the caller's string. The cover goes up before DestroyMenu so that the closing of the
// menu is not seen.
engine::Routine Menu_Video::GoToVideo(std::string videoPath) {
    if (FadeManager* fader = FadeManager::instance())
        fader->Show();
    DestroyMenu();
    co_await engine::Wait(kLeaveSeconds);
    if (!PlayVideo(videoPath, false, true, false)) {
        engine::Log::Warning("Can't play movie");
        if (FadeManager* fader = FadeManager::instance())
            fader->Hide();
        // The user is never left on a blank surface: the road ends as a stop would.
        if (Menu_VideoMain* main = Menu_VideoMain::instance()) {
            main->LessonVideoFailed(videoPath);
        } else {
            StartHide();
            OpenLastMenu();
        }
        co_return;
    }
    // This must follow PlayVideo: BeginLessonVideo reads the player's current play id, which
    // before the start would not be that of this video.
    if (Menu_VideoMain* main = Menu_VideoMain::instance())
        main->BeginLessonVideo(videoPath);
    // PlayVideo leaves the opacity alone, so the surface is made visible here, still under the
    // cover, which lifts 0.3 s later.
    ShowMovieTexture();
    co_await engine::Wait(kUncoverSeconds);
    if (FadeManager* fader = FadeManager::instance())
        fader->Hide();
}

bool Menu_Video::PlayCustomVideo(const std::string& videoPath, engine::RawImage* rawImage,
                                 bool bLoop) {
    // Unlike PlayVideo, this refuses while the player reports that it is able to play, so a video
    // already open is not replaced.
    if (videoPath.empty() || (mediaPlayer && mediaPlayer->AbleToPlay()))
        return false;
    customRawMovieImage = rawImage;
    shell::StartVideo(
        videoPath,
        {.player = mediaPlayer.get(), .surface = customRawMovieCanvas.get(), .loop = bLoop});
    return true;
}

void Menu_Video::onBack() {
    DestroyMenu();
    StartHide();
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(MenuType::MainMenu);
    // The player is paused, not stopped: a stop is what leads the listeners to open lastMenu, and
    // the main menu has just been asked for.
    if (mediaPlayer && mediaPlayer->IsPlaying())
        mediaPlayer->Pause();
}

void Menu_Video::onVolumeChanged(float val) {
    if (mediaPlayer)
        mediaPlayer->SetVolume(val);
}

std::string Menu_Video::GetFormattedTime(int64_t time) const {
    return MediaPlayerManager::FormattedTime(time, videoLength);
}

void Menu_Video::OnPlayerBuffering(float percentage) {
    // Below 99 percent the length is not read and the old text stays; without a player the text is
    // made from 0.
    if (percentage < 99)
        return;
    videoLength = MediaPlayerManager::MinutesAndSeconds(mediaPlayer ? mediaPlayer->Length() : 0);
}

void Menu_Video::OnPlayerTimeChanged(int64_t time) {
    if (!bActive || !mediaPlayer)
        return;
    // In a 60000 ms video, time 59000 leaves 1000 and does nothing yet, while 59001 leaves 999 and
    // starts the hide. A time more than 999 ms past the reported length is ignored, for example
    // length 0 with time 1500. Looping videos are left alone, and bVideoEnding keeps the repeated
    // time events from starting the hide again.
    const int64_t remaining = mediaPlayer->Length() - time;
    if (remaining > -kLastSecondMs && remaining < kLastSecondMs && !bVideoEnding &&
        !mediaPlayer->Loop()) {
        bVideoEnding = true;
        StartHide();
    }
}

void Menu_Video::OnPlayerStopped() {
    if (!bActive || bInGame)
        return;
    EndVideoRoad();
}

void Menu_Video::EndVideoRoad() {
    StartHide();
    OpenLastMenu();
}

void Menu_Video::OpenLastMenu() {
    const MenuType last = GlobalVariables::lastMenu;
    if (last == MenuType::IntroMenu || last == MenuType::MainMenu)
        return;
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(last);
}

// ---- Menu_VideoMain ----

Menu_VideoMain* Menu_VideoMain::instance() {
    return engine::SceneSingleton<Menu_VideoMain>::Get("Menu_VideoMain");
}

void Menu_VideoMain::Started() {
    Menu_Video::Started();
    // The base handlers return at once while bActive is false, so without this call the stop of a
    // lesson video would bring nobody back.
    SetActive();
}

void Menu_VideoMain::BeginLessonVideo(const std::string& videoPath) {
    lessonVideo_ = videoPath;
    // Without a player the id is 0, which PlaysLessonVideo reads as no lesson video. Clearing
    // bVideoEnding keeps a mark left by the previous video from suppressing this one's last-second
    // hide.
    lessonPlay_ = mediaPlayer ? mediaPlayer->PlayId() : 0;
    bVideoEnding = false;
}

bool Menu_VideoMain::PlaysLessonVideo() const {
    return lessonPlay_ != 0 && mediaPlayer && mediaPlayer->IsFromPlay(lessonPlay_);
}

void Menu_VideoMain::LessonVideoFailed(const std::string& videoPath) {
    engine::Log::Error("The lesson video \"" + videoPath +
                       "\" could not be played; back to the lesson menu");
    // The play is given up before any screen changes, so a stop event that follows the error no
    // longer counts as the lesson's and cannot open lastMenu a second time.
    EndLessonVideo();
    StartHide();
    OpenLastMenu();
}

void Menu_VideoMain::onBack() {
    if (!PlaysLessonVideo())
        return;
    // The id is dropped first here too: a later event from this play must not open lastMenu over
    // the main menu.
    EndLessonVideo();
    StartHide();
    if (MainMenuManager* manager = MainMenuManager::instance())
        manager->CreateBox(MenuType::MainMenu);
    if (mediaPlayer && mediaPlayer->IsPlaying())
        mediaPlayer->Pause();
}

void Menu_VideoMain::OnPlayerStopped() {
    if (!PlaysLessonVideo())
        return;
    // Clearing the id first makes this screen answer once per play. The base method then still
    // checks bActive and bInGame before it navigates.
    EndLessonVideo();
    Menu_Video::OnPlayerStopped();
}

void Menu_VideoMain::OnPlayerEncounteredError() {
    if (PlaysLessonVideo())
        LessonVideoFailed(lessonVideo_);
}

// Time events of other plays are dropped, so the last second of a game's or the intro's video
// starts no hide from here.
void Menu_VideoMain::OnPlayerTimeChanged(int64_t time) {
    if (PlaysLessonVideo())
        Menu_Video::OnPlayerTimeChanged(time);
}

}  // namespace lessons
