/*
 * Shows the box and runs the scene load behind it. StartLoadLevelAsync resets the texts and starts
 * the LoadLevel coroutine, which starts the load after a delay, waits for its end and books the
 * hide. Update runs alongside and reads the same load_ handle, so it only touches the fader and
 * the percentage between the load's start and its end.
 */
#include "shell/boxes/loading_box.h"

#include <random>

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"
#include "server_core/ov_config.h"
#include "shell/boxes/fade_manager.h"

namespace shell {

namespace {

std::string RandomTipId() {
    static std::mt19937 random{std::random_device{}()};
    // Both ends are included, so a draw of 3 gives "ID_Tips03".
    std::uniform_int_distribution<int> tip(1, 6);
    return "ID_Tips0" + std::to_string(tip(random));
}

}  // namespace

LoadingBox* LoadingBox::instance() {
    return engine::SceneSingleton<LoadingBox>::Get("LoadingBox");
}

void LoadingBox::Started() {
    if (!Orvanta::OV_Config::bReleaseVersion)
        engine::Log::Info("Loading box started.");
}

void LoadingBox::StartLoadLevelAsync() {
    // Shown again within a second of an earlier load's end: that load's hide is dropped.
    CancelInvoke("Hide");
    Show();
    if (txtTip)
        txtTip->SetText(RandomTipId(), true, ELanguage::None, true);
    if (txtProgress)
        txtProgress->SetText("0%", false, ELanguage::None, true);
    StartCoroutine(LoadLevel());
}

engine::Routine LoadingBox::LoadLevel() {
    co_await engine::Wait(kStartDelaySeconds);
    load_ = engine::Engine::Current().LoadSceneAsync(sceneName);
    bFadedOut_ = false;
    // The lambda holds its own copy of the shared pointer, so the wait follows this load whatever
    // load_ points to later.
    const auto loaded = [load = load_] { return load->isDone; };
    co_await engine::WaitUntil(loaded);
    if (!Orvanta::OV_Config::bReleaseVersion)
        engine::Log::Info("Loading complete");
    HideItselfAfter(kHideDelaySeconds);
}

void LoadingBox::Update() {
    HUDBox::Update();
    if (!load_ || load_->isDone)
        return;
    if (load_->progress > kFadeOutProgress && !bFadedOut_) {
        bFadedOut_ = true;
        if (FadeManager* fader = FadeManager::instance())
            fader->FadeOut();
    }
    // The cast drops the fraction: a progress of 0.456 shows as "45%".
    if (txtProgress)
        txtProgress->SetText(std::to_string(static_cast<int>(load_->progress * 100)) + "%", false,
                             ELanguage::None, true);
}

}  // namespace shell
