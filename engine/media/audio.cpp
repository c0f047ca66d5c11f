/*
 * Loads clips from the catalogue and plays them on two tracks at once: a game-clock timer that
 * decides when a source stops, and an optional mixer voice that makes the sound heard. Play resets
 * the timer, records the play and tries to start a voice; a source without a voice still runs its
 * full length. Each media step, AudioSystem calls Advance on its sources, which first passes their
 * current settings to the voice and then moves the timer. Voice and decoder are set and dropped
 * together, so a non-zero voice id means there is a decoder.
 */
#include "engine/media/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_catalogue.h"
#include "engine/media/media_decoder.h"
#include "engine/media/media_files.h"

namespace engine {

AudioClipRef Resources::LoadAudioClip(const std::string& path) {
    const ClipEntry* entry = MediaCatalogue::current().FindClip(path);
    if (!entry)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = entry->path;
    clip->length = static_cast<float>(entry->length);
    clip->name = entry->name;
    // An unnamed clip takes the last part of its path: "SoundEffects/Click" gives "Click", and a
    // path without a slash is used whole.
    if (clip->name.empty()) {
        size_t slash = entry->path.find_last_of('/');
        clip->name = slash == std::string::npos ? entry->path : entry->path.substr(slash + 1);
    }
    MediaFiles& files = MediaFiles::current();
    if (files.enabled()) {
        const std::filesystem::path file = files.FindClip(entry->path);
        MediaDecoder::Info info;
        std::string error;
        // The file is kept only once probing has found sound in it. An empty clip->file therefore
        // tells StartVoice to stay silent, and the catalogue length stands.
        if (!file.empty() && MediaDecoder::Probe(file, &info, &error) && info.hasSound) {
            clip->file = file;
            if (info.length > 0)
                clip->length = static_cast<float>(info.length);
        } else if (!file.empty()) {
            Log::Warning("audio: can't play " + file.string() + ": " +
                         (error.empty() ? std::string("it holds no sound") : error) +
                         "; it plays for its catalogue length");
        }
    }
    return clip;
}

// ---- source ----

void AudioSource::Awake() {
    AudioSystem::current().Add(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    EndVoice(false);
    if (auto* system = Engine::Current().FindService<AudioSystem>())
        system->Remove(this);
}

void AudioSource::Play() {
    if (!clip)
        return;
    // Refused before any state changes, so an earlier play's time and flags stay as they were.
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: can't play " + clip->path + " on the switched-off object " + name());
        return;
    }
    AudioSystem::current().Add(this);
    playing_ = true;
    paused_ = false;
    time_ = 0;
    // Played in frame 100, the timer first moves in frame 101, so the time step of the starting
    // frame isn't counted.
    runsFromFrame_ = Engine::Current().clock().frameCount() + 1;
    // Recorded before the voice starts, so the play is listed even with no device or when the
    // decoder fails.
    AudioSystem::current().Record(*this);
    StartVoice();
}

void AudioSource::Pause() {
    if (!playing_)
        return;
    playing_ = false;
    paused_ = true;
    UpdateVoice();
}

// Works only after Pause, which in turn works only while playing; time_ is kept, so the clip goes
// on from where it was.
void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    playing_ = true;
    runsFromFrame_ = Engine::Current().clock().frameCount() + 1;
    UpdateVoice();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    EndVoice(false);
}

void AudioSource::StartVoice() {
    EndVoice(false);
    if (!clip || clip->file.empty())
        return;
    AudioMixer& mixer = AudioMixer::current();
    // Without a device the source runs on its timer alone. A device attached later is not heard
    // from this source until the next Play.
    if (!mixer.HasDevice())
        return;
    MediaDecoder::Options options;
    options.video = false;
    auto decoder = std::make_shared<MediaDecoder>(clip->file, options);
    if (!decoder->opened() || !decoder->info().hasSound) {
        Log::Warning("audio: can't play " + clip->file.string() + ": " + decoder->error());
        return;
    }
    // Set before the mixer gets the decoder, since the device's thread may read it as soon as it
    // is added.
    decoder->SetLoop(loop);
    // This second reference lets UpdateVoice change looping later; it must be taken before the
    // move below.
    decoder_ = decoder;
    voice_ = mixer.Add(std::move(decoder), mute ? 0 : volume, false, false);
}

// Release lets the mixer play the sound to its end, Cut silences it. Dropping decoder_ here
// doesn't close the decoder, as the mixer's voice holds its own reference until it is collected.
void AudioSource::EndVoice(bool playOut) {
    if (voice_ != 0 && Engine::HasCurrent()) {
        if (playOut)
            AudioMixer::current().Release(voice_);
        else
            AudioMixer::current().Cut(voice_);
    }
    voice_ = 0;
    decoder_.reset();
}

void AudioSource::UpdateVoice() {
    if (voice_ == 0)
        return;
    AudioMixer& mixer = AudioMixer::current();
    mixer.SetGain(voice_, mute ? 0 : volume);
    mixer.SetPaused(voice_, paused_);
    decoder_->SetLoop(loop);
}

std::string AudioSource::Audible() const {
    if (!playing_ || mute || volume <= 0 || !clip)
        return "";
    return clip->name;
}

void AudioSource::Advance(double seconds, uint64_t frame) {
    // Runs before the playing check, so changes to the public volume, mute and loop fields reach a
    // paused voice too.
    UpdateVoice();
    if (!playing_ || frame < runsFromFrame_ || !clip)
        return;
    // Only the size of the pitch matters: at -2, a step of 0.5 s moves the timer forward by 1 s.
    time_ += seconds * std::fabs(pitch);
    if (time_ + kTimeEpsilon < clip->length)
        return;
    // Keeps the overshoot: time 5 in a clip of length 2 wraps to 1. A looping clip of length 0 has
    // nothing to wrap to and stops below.
    if (loop && clip->length > 0) {
        time_ = std::fmod(time_, static_cast<double>(clip->length));
        return;
    }
    // Its length has passed on the game clock; what the device still holds of it is
    // heard to its end.
    EndVoice(true);
    // The voice id is already 0 here, so Stop only resets the timer and flags and doesn't cut the
    // sound that is playing out.
    Stop();
}

// ---- system ----

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameStage::Media, [this] { Step(); });
}

AudioSystem::~AudioSystem() {
    // The hook's lambda holds this object's pointer, so it must not outlive the object.
    engine_.RemoveHook(hook_);
}

AudioSystem& AudioSystem::current() {
    return Engine::Current().Service<AudioSystem>();
}

void AudioSystem::Add(AudioSource* source) {
    sources_.Add(source);
}

void AudioSystem::Remove(AudioSource* source) {
    sources_.Remove(source);
}

void AudioSystem::Record(const AudioSource& source) {
    // Copies the values, so later changes to the source leave the record as it was played.
    plays_.push_back({source.clip ? source.clip->path : "",
                      source.gameObject() ? source.gameObject()->Path() : "", source.volume,
                      source.pitch, source.loop, source.mute, engine_.clock().time()});
}

void AudioSystem::Step() {
    sources_.Prune();
    uint64_t frame = engine_.clock().frameCount();
    double dt = engine_.clock().deltaTime();
    auto sources = sources_.refs();
    for (auto& s : sources) {
        if (s)
            s->Advance(dt, frame);
    }
}

}  // namespace engine
