#pragma once
// Mixes every sound that plays into the one stream a sound device pulls: the audio
// sources' clips and the videos' sound tracks, each a voice that reads its decoder,
// with a gain and a pause, ended at once (cut) or once its sound has played out
// (released). The device's own thread pulls the mix; the main thread adds, changes
// and ends voices, and the decoders of ended voices are closed on it, in the media
// step. Without a device nothing is pulled: the audio sources then keep their clips'
// lengths on the game clock alone and the videos keep the engine's clock.
//
// A device that pulls must be detached (and its thread stopped) before the engine,
// and with it the mixer, goes away.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/media/media_decoder.h"

namespace engine {

class Engine;

class AudioMixer {
  public:
    using VoiceId = uint64_t;
    static constexpr int kSampleRate = MediaDecoder::kSampleRate;
    static constexpr int kChannels = MediaDecoder::kChannels;

    explicit AudioMixer(Engine& engine);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    static AudioMixer& current();

    // A sound device pulls the mix from now on; `latencySeconds` is how much sound its
    // buffer holds before it is heard.
    void AttachDevice(double latencySeconds);
    void DetachDevice();
    bool HasDevice() const { return device_.load(); }

    // A voice reading `sound` from where it is. A voice that `keepsTime` (a video's
    // sound track, whose clock the pictures follow) is read on while silent; a silent
    // clip holds its place instead, costing nothing.
    VoiceId Add(std::shared_ptr<MediaDecoder> sound, float gain, bool paused, bool keepsTime);
    void SetGain(VoiceId voice, float gain);
    void SetPaused(VoiceId voice, bool paused);
    // Forgets where the voice was heard (after its decoder jumped): HeardTime is empty
    // until the sound after the jump has been pulled.
    void Restart(VoiceId voice);
    void Cut(VoiceId voice);
    void Release(VoiceId voice);
    // The time on the decoder's clock of the sound heard now, allowing for the device's
    // buffer; empty before any of it was pulled.
    std::optional<double> HeardTime(VoiceId voice) const;
    // Its sound has played out to the end (or it was cut).
    bool Finished(VoiceId voice) const;
    size_t VoiceCount() const;

    // The device's pull: `frames` interleaved stereo frames, silence where nothing plays.
    void Mix(float* out, int frames);
    // Stereo frames pulled since the device was attached.
    uint64_t MixedFrames() const { return mixed_.load(); }

    // Closes the decoders of the voices that ended (main thread; the media step does it).
    void Collect();

  private:
    using Clock = std::chrono::steady_clock;
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<MediaDecoder> sound;
        float gain = 1;
        bool paused = false;
        bool keepsTime = false;
        bool released = false;
        bool cut = false;
        bool finished = false;
        bool heard = false;  // some of its sound was pulled since it started or restarted
        double pulledUntil = 0;
        Clock::time_point pulledAt;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    Engine& engine_;
    uint64_t hook_ = 0;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
    VoiceId nextVoice_ = 1;
    double latency_ = 0;
    std::atomic<bool> device_{false};
    std::atomic<uint64_t> mixed_{0};
};

}  // namespace engine
