#pragma once
// The loaders of the sound effects: SoundLoader keeps ten named game effects of the
// resource folder "MusicAndSFXs/SFXs/", MenuSoundUtility six menu sounds that it plays
// on its own audio source (a new sound cuts the one playing).

#include <string>

#include "engine/core/per_engine.h"
#include "engine/media/audio.h"
#include "engine/scene/game_object.h"

namespace shell {

class SoundLoader : public engine::Component {
  public:
    static constexpr const char* kFolder = "MusicAndSFXs/SFXs/";

    // The running engine's clips (each engine loads its own).
    using Clip = engine::PerEngine<engine::AudioClipRef>;
    static inline Clip SFX_ButtonClicked, SFX_JewelHit, SFX_Failed, SFX_PickupA, SFX_PickupB,
        SFX_StartDiggingA, SFX_StartDiggingB, SFX_Success, SFX_TimeOut, SFX_WrongPickup;
    // Never loaded.
    static inline Clip ButtonClickSound;

    void LoadSFXs();
    // The clip at path + name; null after printing name + " : Not Loaded".
    static engine::AudioClipRef LoadAudioClip(const std::string& path, const std::string& name);
    static void CheckAudioObject(const engine::AudioClipRef& clip, const std::string& name);

    void Awake() override { LoadSFXs(); }
};

class MenuSoundUtility : public engine::Component {
  public:
    static inline SoundLoader::Clip Snd_BtnClick, Snd_Error, Snd_BackgroundMusic, Snd_CollectItem,
        Snd_Explosion, Snd_GoThrough;

    // The scene's menu sounds; logs and yields null when there is none.
    static MenuSoundUtility* instance();

    void LoadSoundEffects();
    void PlayButtonClickSound() { PlayClip(Snd_BtnClick); }
    void PlayButtonErrorSound() { PlayClip(Snd_Error); }
    void PlayCollectItem() { PlayClip(Snd_CollectItem); }
    void PlayPlaneExplosion() { PlayClip(Snd_Explosion); }
    void PlayGoThrough() { PlayClip(Snd_GoThrough); }

    void Start() override { LoadSoundEffects(); }

  private:
    void PlayClip(const engine::AudioClipRef& clip);
};

}  // namespace shell
