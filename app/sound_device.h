#pragma once
// The window front end's sound: one SDL2 audio device that plays the engine's mix
// (engine/media/audio_mixer.h), the clips of the audio sources and the videos' sound
// tracks, as 48 kHz stereo. Without a sound card (or with SDL's audio switched off) it
// stays closed and the application plays on silently, the clips keeping their lengths on
// the game clock. It must close before the engine goes away: its thread reads the mixer.

#include <string>

namespace engine {
class Engine;
}

namespace app {

class SoundDevice {
  public:
    explicit SoundDevice(engine::Engine& engine);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Opens the device and starts pulling the mix; false (the reason logged and in
    // `error`) when there is none.
    bool Open(std::string* error = nullptr);
    // Stops pulling and closes the device (the destructor does it too).
    void Close();
    bool opened() const { return device_ != 0; }
    // SDL's name of the driver in use ("pulseaudio", "alsa", "disk", ...).
    const std::string& driver() const { return driver_; }

  private:
    engine::Engine& engine_;
    unsigned device_ = 0;
    bool started_ = false;
    std::string driver_;
};

}  // namespace app
