/*
 * Fills static clip slots from the resources, the game effects in Awake and the menu sounds in
 * Start, so a sound asked for earlier finds its slot not yet filled by that load. The slots belong
 * to the running engine, not to a component, and PlayClip hands one of them to the audio source on
 * its own object.
 */
#include "shell/media/sound_loader.h"

#include "engine/core/log.h"
#include "engine/scene/scene_singleton.h"

namespace shell {

// Path and name are joined as they are, so the path must end with its slash, as kFolder does.
engine::AudioClipRef SoundLoader::LoadAudioClip(const std::string& path, const std::string& name) {
    engine::AudioClipRef clip = engine::Resources::LoadAudioClip(path + name);
    if (!clip)
        engine::Log::Warning(name + " : Not Loaded");
    return clip;
}

void SoundLoader::CheckAudioObject(const engine::AudioClipRef& clip, const std::string& name) {
    if (!clip)
        engine::Log::Warning(name + " : Not Loaded");
}

void SoundLoader::LoadSFXs() {
    const struct {
        Clip& field;
        const char* name;
    } effects[] = {
        {SFX_ButtonClicked, "SFX_ButtonClicked"},
        {SFX_JewelHit, "SFX_JewelHit"},
        {SFX_Failed, "SFX_Failed"},
        {SFX_PickupA, "SFX_PickupA"},
        {SFX_PickupB, "SFX_PickupB"},
        {SFX_StartDiggingA, "SFX_StartDiggingA"},
        {SFX_StartDiggingB, "SFX_StartDiggingB"},
        {SFX_Success, "SFX_Success"},
        {SFX_TimeOut, "SFX_TimeOut"},
        {SFX_WrongPickup, "SFX_WrongPickup"},
    };
    // Each entry refers to the static slot itself, so the assignment fills the slot and not a
    // copy.
    for (const auto& effect : effects)
        effect.field = LoadAudioClip(kFolder, effect.name);
}

MenuSoundUtility* MenuSoundUtility::instance() {
    return engine::SceneSingleton<MenuSoundUtility>::Get("MenuSoundUtility");
}

void MenuSoundUtility::LoadSoundEffects() {
    Snd_BtnClick = engine::Resources::LoadAudioClip("SoundEffects/Click");
    Snd_Error = engine::Resources::LoadAudioClip("SoundEffects/Error");
    Snd_BackgroundMusic = engine::Resources::LoadAudioClip("SoundEffects/MenuMusic");
    Snd_CollectItem = engine::Resources::LoadAudioClip("SoundEffects/CollectItem");
    Snd_Explosion = engine::Resources::LoadAudioClip("SoundEffects/Explosion");
    Snd_GoThrough = engine::Resources::LoadAudioClip("SoundEffects/GoThrough");
}

void MenuSoundUtility::PlayClip(const engine::AudioClipRef& clip) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source)
        return;
    // Volume and loop are set on each play, so changes made to the source in between do not carry
    // over.
    source->clip = clip;
    source->volume = 1;
    source->loop = false;
    source->Play();
}

}  // namespace shell
