/*
 * Sums the voices' decoded sound into the buffer a device asks for, and tracks how far each voice
 * has been heard. The main thread and the device's thread meet in voices_, guarded by mutex_; the
 * device flag and the frame count are atomics that can be read without it. Ending a voice takes
 * two steps: Cut or Release only marks it, and Collect, run in the media step, removes it and lets
 * its decoder go. Mix never removes a voice, so the device's thread doesn't end up closing
 * decoders.
 */
#include "engine/media/audio_mixer.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameStage::Media, [this] { Collect(); });
}

AudioMixer::~AudioMixer() {
    engine_.RemoveHook(hook_);
}

AudioMixer& AudioMixer::current() {
    return Engine::Current().Service<AudioMixer>();
}

void AudioMixer::AttachDevice(double latencySeconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::max(0.0, latencySeconds);
    mixed_ = 0;
    device_ = true;
}

void AudioMixer::DetachDevice() {
    std::lock_guard lock(mutex_);
    device_ = false;
}

// The caller must hold mutex_, and the pointer is good only until voices_ next grows or shrinks.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
    for (Voice& v : voices_)
        if (v.id == voice)
            return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

AudioMixer::VoiceId AudioMixer::Add(std::shared_ptr<MediaDecoder> sound, float gain, bool paused,
                                    bool keepsTime) {
    // 0 means no voice: ids count up from 1, and the calls that take an id find nothing for 0.
    if (!sound)
        return 0;
    std::lock_guard lock(mutex_);
    Voice voice;
    voice.id = nextVoice_++;
    voice.sound = std::move(sound);
    voice.gain = std::max(0.0f, gain);
    voice.paused = paused;
    voice.keepsTime = keepsTime;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioMixer::SetGain(VoiceId voice, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->gain = std::max(0.0f, gain);
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->paused = paused;
}

void AudioMixer::Restart(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        v->heard = false;
        // A voice that had reached its end is read again after its decoder jumped back.
        v->finished = false;
    }
}

void AudioMixer::Cut(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->cut = true;
}

void AudioMixer::Release(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice))
        v->released = true;
}

std::optional<double> AudioMixer::HeardTime(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    if (!v || !v->heard)
        return std::nullopt;
    // What was pulled last is heard once the device's buffer ahead of it has played;
    // between pulls the time runs on with the wall clock, up to what was pulled.
    double since = 0;
    if (!v->paused)
        since = std::chrono::duration<double>(Clock::now() - v->pulledAt).count();
    // With sound pulled up to 2.0 s, a latency of 0.1 s and 0.03 s since the pull, 1.93 s is heard
    // now. After 0.5 s without a pull, the result stays at 2.0.
    return std::max(0.0, std::min(v->pulledUntil, v->pulledUntil - latency_ + since));
}

bool AudioMixer::Finished(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    // An unknown id counts as finished, because Collect may already have removed the voice.
    return !v || v->finished || v->cut;
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0)
        return;
    const size_t samples = static_cast<size_t>(frames) * kChannels;
    std::fill_n(out, samples, 0.0f);
    // Held for the whole mix, decoder reads included, so calls from the main thread wait until
    // this buffer is done.
    std::lock_guard lock(mutex_);
    if (scratch_.size() < samples)
        scratch_.resize(samples);
    const Clock::time_point now = Clock::now();
    for (Voice& v : voices_) {
        // A silent voice is not read, so it resumes where it fell silent. One that keeps time is
        // read anyway and adds zeros, which keeps its clock moving.
        if (v.cut || v.finished || v.paused || (v.gain <= 0 && !v.keepsTime))
            continue;
        double start = 0;
        const int got = v.sound->ReadSound(scratch_.data(), frames, &start);
        if (got > 0) {
            const float gain = v.gain;
            for (size_t i = 0; i < static_cast<size_t>(got) * kChannels; ++i)
                out[i] += scratch_[i] * gain;
            // The end of what was read, on the decoder's clock: a read that starts at 3 s and
            // yields half a second gives 3.5.
            v.pulledUntil = start + static_cast<double>(got) / kSampleRate;
            v.pulledAt = now;
            v.heard = true;
        }
        // A short read alone is not the end, since the decoder may just have no more ready yet; it
        // must also say that its sound is finished.
        if (got < frames && v.sound->SoundFinished())
            v.finished = true;
    }
    // Voices add up without scaling, so two samples of 0.8 make 1.6 and are held at 1.
    for (size_t i = 0; i < samples; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    mixed_ += static_cast<uint64_t>(frames);
}

void AudioMixer::Collect() {
    std::vector<Voice> ended;
    {
        std::lock_guard lock(mutex_);
        for (auto it = voices_.begin(); it != voices_.end();) {
            // A released clip that nobody hears (muted) holds nothing more to play.
            const bool silent = it->gain <= 0 && !it->keepsTime;
            if (it->cut || (it->released && (it->finished || silent))) {
                // Moving the voice out keeps its decoder referenced until the lock is gone.
                ended.push_back(std::move(*it));
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The decoders close here, off the lock: closing one waits for its thread.
    ended.clear();
}

}  // namespace engine
