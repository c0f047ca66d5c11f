#pragma once
// Sound effects and the background music. Each effect plays on its own audio object
// from the pool "ObjectPool", so effects overlap, and the object goes back to the pool
// 0.1 s after its clip ends; effects are skipped while the stored effects mute is set.
// The music is the audio source on the manager's own object.

#include <string>
#include <vector>

#include "engine/core/event_bus.h"
#include "engine/media/audio.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace shell {

// The game effects by index into the game resources' effect list.
enum class SFXType { Max = 0 };

class SoundManager : public engine::Component {
  public:
    static constexpr double kReturnAfterEndSeconds = 0.1;

    // The prefab of the pooled effect player: an audio source and a PoolObject.
    std::string soundClip = "SoundClip";
    bool bMenu = false;
    bool bMusicShouldChange = false;
    bool bIntroShouldPlay = false;
    engine::AudioClipRef bNextMusicTrack;
    engine::Ref<engine::AudioSource> curBackgroundMusic;
    // The game resources' effect list that PlaySFX reads.
    std::vector<engine::AudioClipRef> effectClips;

    // The scene's sound manager; logs and yields null when there is none.
    static SoundManager* instance();

    // The source that plays the clip; null while effects are muted or without a clip
    // (then nothing is taken from the pool).
    engine::AudioSource* PlayAudioClip(const engine::AudioClipRef& clip, engine::Vector3 position,
                                       float volume);
    engine::AudioSource* PlaySFX(SFXType type, engine::Vector3 position, float volume);
    void PauseMusic();
    void ResumeMusic();
    void MuteSound(bool bMute);
    void SetVolume(float value);
    void SetPitch(float value);
    // Queues a next track: the current music stops looping; nothing plays the queued one.
    void ChangeBackgroundMusic(const engine::AudioClipRef& clip, bool bIncludeIntro);
    void PlayEndingMusic(const engine::AudioClipRef& clip);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::AudioSource* PlayOnPooledObject(const engine::AudioClipRef& clip,
                                            engine::Vector3 position, float volume);
    engine::Subscription changeMusic_;
    engine::Subscription volumeChanged_;
};

}  // namespace shell
