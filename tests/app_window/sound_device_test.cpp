// The window's sound device on SDL's disk driver, which writes what it would play to a
// file: a clip's tone arrives at its pitch, the volume scales it, a muted source is
// silent, two clips at once are mixed, and a clip's length comes from its file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_device.h"
#include "engine/core/engine.h"
#include "engine/media/audio.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_catalogue.h"
#include "engine/platform/files.h"
#include "tests/support/media_files.h"

using namespace engine;

namespace {

constexpr int kRate = AudioMixer::kSampleRate;

// The left channel of what the device played, from the first sound to the last.
struct Heard {
    std::vector<float> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }
    double Rms() const {
        double sum = 0;
        for (float s : samples)
            sum += double(s) * s;
        return samples.empty() ? 0 : std::sqrt(sum / samples.size());
    }
    // The strength of one frequency (Goertzel), as the amplitude of a sine.
    double At(double hz) const {
        const double w = 2 * std::numbers::pi * hz / kRate;
        double s1 = 0, s2 = 0;
        for (float x : samples) {
            const double s0 = x + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
        return samples.empty() ? 0 : 2 * std::sqrt(std::max(0.0, power)) / samples.size();
    }
};

// One engine with clips made for the test and the sound device on the disk driver.
struct SoundScene {
    Engine engine;
    tavik_test::MediaFolder folder;
    std::filesystem::path output = folder.path() / "played.raw";

    SoundScene() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        folder.MakeTone("Sounds/A440.wav", 0.5, 440);
        folder.MakeTone("Sounds/E660.wav", 0.5, 660);
        MediaCatalogue::current().AddClip({"Sounds/A440", "A440", 2.0});
        MediaCatalogue::current().AddClip({"Sounds/E660", "E660", 2.0});
    }
    ~SoundScene() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }
    AudioSource* Source(const std::string& clip) {
        auto* source = GameObject::Create(clip)->AddComponent<AudioSource>();
        source->clip = Resources::LoadAudioClip(clip);
        return source;
    }
    // Opens the device, plays what `start` starts, runs frames on the wall clock until
    // every voice has played out, and gives what the device wrote.
    Heard Play(const std::function<void()>& start) {
        app::SoundDevice device(engine);
        std::string error;
        EXPECT_TRUE(device.Open(&error)) << error;
        EXPECT_EQ(device.driver(), "disk");
        start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            engine.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        } while (AudioMixer::current().VoiceCount() > 0 &&
                 std::chrono::steady_clock::now() < deadline);
        EXPECT_EQ(AudioMixer::current().VoiceCount(), 0u) << "the sound did not end";
        device.Close();
        const std::string bytes = Files::ReadAll(output).value_or("");
        std::vector<float> stereo(bytes.size() / sizeof(float));
        std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
        Heard heard;
        size_t first = stereo.size(), last = 0;
        for (size_t i = 0; i + 1 < stereo.size(); i += 2)
            if (std::fabs(stereo[i]) > 1e-4f) {
                first = std::min(first, i);
                last = i;
            }
        for (size_t i = first; i <= last && i < stereo.size(); i += 2)
            heard.samples.push_back(stereo[i]);
        return heard;
    }
};

}  // namespace

TEST(SoundDevice, AToneArrivesAtItsPitchAndItsLengthFromItsFile) {
    SoundScene s;
    AudioSource* source = s.Source("Sounds/A440");
    ASSERT_TRUE(source->clip);
    EXPECT_FLOAT_EQ(source->clip->length, 0.5f);  // the file's, not the catalogue's 2 s
    const Heard heard = s.Play([&] { source->Play(); });
    EXPECT_NEAR(heard.Seconds(), 0.5, 0.01);
    EXPECT_NEAR(heard.At(440), 0.5, 0.05);
    EXPECT_LT(heard.At(400), 0.05);
    EXPECT_LT(heard.At(480), 0.05);
    // Zero crossings upwards count the periods.
    int periods = 0;
    for (size_t i = 1; i < heard.samples.size(); ++i)
        periods += heard.samples[i - 1] < 0 && heard.samples[i] >= 0;
    EXPECT_NEAR(periods / heard.Seconds(), 440, 4);
}

TEST(SoundDevice, VolumeScalesMuteSilencesAndTwoClipsMix) {
    const struct {
        const char* what;
        float volume;
        bool mute;
        double rms;  // of the 0.5-amplitude tone: 0.354 at full volume
    } cases[] = {
        {"full volume", 1.0f, false, 0.354},
        {"half volume", 0.5f, false, 0.177},
        {"a quarter", 0.25f, false, 0.088},
    };
    for (const auto& c : cases) {
        SoundScene s;
        AudioSource* source = s.Source("Sounds/A440");
        source->volume = c.volume;
        const Heard heard = s.Play([&] { source->Play(); });
        EXPECT_NEAR(heard.Rms(), c.rms, 0.01) << c.what;
    }
    {
        SoundScene s;
        AudioSource* source = s.Source("Sounds/A440");
        source->mute = true;
        const Heard heard = s.Play([&] { source->Play(); });
        EXPECT_TRUE(heard.samples.empty()) << "a muted clip was heard";
        EXPECT_FALSE(source->isPlaying());
    }
    {
        SoundScene s;
        AudioSource* a = s.Source("Sounds/A440");
        AudioSource* e = s.Source("Sounds/E660");
        const Heard heard = s.Play([&] {
            a->Play();
            e->Play();
        });
        EXPECT_NEAR(heard.At(440), 0.5, 0.06);
        EXPECT_NEAR(heard.At(660), 0.5, 0.06);
        EXPECT_LT(heard.At(550), 0.05);
        EXPECT_NEAR(heard.Seconds(), 0.5, 0.03);
    }
}
