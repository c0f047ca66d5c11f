#pragma once
// Audio sources and their clips. Clips come from the media catalogue by resource path
// and have a length (their file's, where the file is there: MediaFiles). An audio
// source plays its clip on the game clock (faster or slower by its pitch) and stops
// after the clip's length unless it loops; where the clip's file is there and a sound
// device pulls the mixer (AudioMixer), the file is decoded and heard too, with the
// source's volume, mute, pause and loop (the device plays it at its own pitch). A
// source tells what it would be playing, and the audio system keeps a list of every
// play, so tests and front ends can see the sound.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/util/weak_set.h"

namespace engine {

class Engine;
class MediaDecoder;

struct AudioClip {
    std::string name;  // the catalogue's name, else the last part of the path
    std::string path;
    float length = 0;            // seconds
    std::filesystem::path file;  // the clip's file; empty when there is none
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

namespace Resources {
// The clip at a resource path ("SoundEffects/Click"), or null when the catalogue has
// none. Where its file is there, the length is the file's.
AudioClipRef LoadAudioClip(const std::string& path);
}  // namespace Resources

class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    // Plays the clip from its start (nothing without a clip).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return static_cast<float>(time_); }

    // What an ear would hear now: the clip's name while playing, unmuted and not
    // silent; "" otherwise.
    std::string Audible() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;
    void Advance(double seconds, uint64_t frame);
    // The sound of the clip's file on the sound device, where both are there.
    void StartVoice();
    void EndVoice(bool playOut);
    void UpdateVoice();
    uint64_t voice_ = 0;
    std::shared_ptr<MediaDecoder> decoder_;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    uint64_t runsFromFrame_ = 0;
};

// The audio sources of one engine, stepped in the media step; the list of plays.
class AudioSystem {
  public:
    struct PlayRecord {
        std::string clip;
        std::string source;  // the object's path
        float volume;
        float pitch;
        bool loop;
        bool mute;
        double at;  // game time
    };

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    static AudioSystem& current();

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Record(const AudioSource& source);
    const std::vector<PlayRecord>& plays() const { return plays_; }

  private:
    void Step();
    Engine& engine_;
    uint64_t hook_ = 0;
    WeakSet<AudioSource> sources_;
    std::vector<PlayRecord> plays_;
};

}  // namespace engine
