/*
 * Plays effects on pooled objects and controls the music source on the manager's own object.
 * PlayAudioClip and PlaySFX check the mute and the clip, then PlayOnPooledObject takes an object
 * and arranges its return. The stored mute and volume are applied in Awake; while the component is
 * enabled, two event bus subscriptions keep the music in step with later changes.
 */
#include "shell/media/sound_manager.h"

#include "engine/core/log.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_singleton.h"
#include "shell/state/global_variables.h"
#include "shell/state/player_profile.h"
#include "shell/util/pool_object.h"

namespace shell {

SoundManager* SoundManager::instance() {
    return engine::SceneSingleton<SoundManager>::Get("SoundManager");
}

void SoundManager::Awake() {
    bMusicShouldChange = false;
    bNextMusicTrack.reset();
    curBackgroundMusic = GetComponent<engine::AudioSource>();
    // Also starts the music when it is not muted, because PlayOrResume plays a source that is not
    // running.
    MuteSound(PlayerProfile::MuteMusic());
    // No volume is stored by the application, so the music starts at 0 until the pause
    // menu's slider sends one.
    SetVolume(PlayerProfile::VolumeMusic());
}

void SoundManager::OnEnable() {
    engine::Ref<SoundManager> self(this);
    // The bool sent with the event is ignored and the stored mute is read instead, so a sender has
    // to store the new setting before sending ChangeMusic.
    changeMusic_ = engine::Subscription(engine::EventBus::AddListener<bool>(
        "ChangeMusic",
        [self](bool) {
            if (self)
                self->MuteSound(PlayerProfile::MuteMusic());
        },
        this));
    volumeChanged_ = engine::Subscription(engine::EventBus::AddListener<float>(
        "OnMusicVolumeChanged",
        [self](float volume) {
            if (self)
                self->SetVolume(volume);
        },
        this));
}

// Ends both subscriptions, so enabling the component again does not leave two listeners per event.
void SoundManager::OnDisable() {
    changeMusic_.Reset();
    volumeChanged_.Reset();
}

engine::AudioSource* SoundManager::PlayAudioClip(const engine::AudioClipRef& clip,
                                                 engine::Vector3 position, float volume) {
    if (PlayerProfile::MuteSFX())
        return nullptr;
    if (!clip) {
        engine::Log::Warning("Clip doesn't exist");
        return nullptr;
    }
    return PlayOnPooledObject(clip, position, volume);
}

engine::AudioSource* SoundManager::PlaySFX(SFXType type, engine::Vector3 position, float volume) {
    const auto index = static_cast<size_t>(type);
    // The cast to an unsigned index lets one comparison refuse both ends: with three clips, 3 is
    // too large and -1 becomes a huge number.
    if (PlayerProfile::MuteSFX() || index >= effectClips.size() || !effectClips[index])
        return nullptr;
    return PlayOnPooledObject(effectClips[index], position, volume);
}

// The returned source belongs to a pooled object and is lent only until the clip has ended; a
// caller that keeps it longer may be changing another effect.
engine::AudioSource* SoundManager::PlayOnPooledObject(const engine::AudioClipRef& clip,
                                                      engine::Vector3 position, float volume) {
    engine::GameObject* copy = engine::PoolManager::Pool(kObjectPool).Spawn(soundClip, position);
    if (!copy)
        return nullptr;
    auto* source = copy->GetComponent<engine::AudioSource>();
    if (!source) {
        engine::Log::Error("The sound clip object " + soundClip + " has no audio source");
        // Handed back at once, since the timed return below is never reached on this path.
        engine::PoolManager::Pool(kObjectPool).Despawn(copy);
        return nullptr;
    }
    source->clip = clip;
    source->volume = volume;
    source->Play();
    // Either way the object goes back after the clip's length plus 0.1 s, so a 2 s clip holds it
    // for 2.1 s.
    if (auto* pooled = copy->GetComponent<PoolObject>()) {
        StartCoroutine(pooled->DeSpawn(clip->length + static_cast<float>(kReturnAfterEndSeconds)));
    } else {
        engine::PoolManager::Pool(kObjectPool).Despawn(copy, clip->length + kReturnAfterEndSeconds);
    }
    return source;
}

void SoundManager::PauseMusic() {
    if (curBackgroundMusic)
        curBackgroundMusic->Pause();
}

namespace {

// Goes on from a pause, starts a stopped source, leaves a playing one alone.
void PlayOrResume(engine::AudioSource& source) {
    // UnPause comes first: a paused source then counts as playing and Play is not reached, so the
    // track keeps its position.
    source.UnPause();
    if (!source.isPlaying())
        source.Play();
}

}  // namespace

void SoundManager::ResumeMusic() {
    if (curBackgroundMusic)
        PlayOrResume(*curBackgroundMusic);
}

// Pausing along with the mute holds the track's place for the unmute. Passing false also resumes
// music that PauseMusic had stopped.
void SoundManager::MuteSound(bool bMute) {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (!source)
        return;
    source->mute = bMute;
    if (bMute) {
        source->Pause();
    } else {
        PlayOrResume(*source);
    }
}

void SoundManager::SetVolume(float value) {
    if (auto* source = GetComponent<engine::AudioSource>())
        source->volume = value;
}

void SoundManager::SetPitch(float value) {
    if (auto* source = GetComponent<engine::AudioSource>())
        source->pitch = value;
}

void SoundManager::ChangeBackgroundMusic(const engine::AudioClipRef& clip, bool bIncludeIntro) {
    // This global flag is separate from the stored mute that MuteSound is given; while it is set,
    // the request is dropped, not kept for later.
    if (GlobalVariables::bSoundMute)
        return;
    bNextMusicTrack = clip;
    bMusicShouldChange = true;
    if (curBackgroundMusic)
        curBackgroundMusic->loop = false;
    bIntroShouldPlay = bIncludeIntro;
}

void SoundManager::PlayEndingMusic(const engine::AudioClipRef& clip) {
    if (GlobalVariables::bSoundMute)
        return;
    // A queued track is dropped even when there is no source to play the ending on.
    bNextMusicTrack.reset();
    if (!curBackgroundMusic)
        return;
    curBackgroundMusic->clip = clip;
    curBackgroundMusic->loop = false;
    curBackgroundMusic->Play();
}

}  // namespace shell
