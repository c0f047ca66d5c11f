#include "app/sound_device.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/media/audio_mixer.h"

namespace app {

namespace {

// About 21 ms a buffer: short enough for a click to follow its tap, long enough for a
// busy machine.
constexpr int kBufferFrames = 1024;

void Pull(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(float) * engine::AudioMixer::kChannels);
    static_cast<engine::AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

SoundDevice::SoundDevice(engine::Engine& engine) : engine_(engine) {}

SoundDevice::~SoundDevice() {
    Close();
}

bool SoundDevice::Open(std::string* error) {
    if (device_ != 0)
        return true;
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        engine::Log::Info("Sound: none (" + why + "); the application plays silently");
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no sound driver: ") + SDL_GetError());
    started_ = true;
    engine::AudioMixer& mixer = engine_.Service<engine::AudioMixer>();
    SDL_AudioSpec wanted{};
    wanted.freq = engine::AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = engine::AudioMixer::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = Pull;
    wanted.userdata = &mixer;
    SDL_AudioSpec got{};
    // SDL converts to whatever the device takes: the mix is always 48 kHz float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device_ == 0)
        return fail(std::string("cannot open a sound device: ") + SDL_GetError());
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    mixer.AttachDevice(static_cast<double>(got.samples) / got.freq);
    SDL_PauseAudioDevice(device_, 0);
    engine::Log::Info("Sound: the " + driver_ + " driver plays " + std::to_string(got.freq) +
                      " Hz, " + std::to_string(got.samples) + " frames a buffer");
    return true;
}

void SoundDevice::Close() {
    if (device_ != 0) {
        // Closing waits for the device's thread: nothing reads the mixer afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        if (auto* mixer = engine_.FindService<engine::AudioMixer>())
            mixer->DetachDevice();
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started_ = false;
    }
}

}  // namespace app
