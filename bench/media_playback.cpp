// Lesson videos in the window front end on a virtual X display of its own, on the wall
// clock as `./dev run` plays them, with SDL's disk sound driver standing for a sound card
// (it pulls the sound at its real rate): the process's CPU time over the wall time while
// a 1280x720 30 fps H.264 file with sound plays, while it is paused, and while a video
// without its file plays as a card; the resident memory while the file plays; and how far
// the pictures drift from the sound over 60 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/app_in_window.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_files.h"
#include "engine/media/video_player.h"
#include "tests/support/media_files.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kLessonVideo = "Videos/Threats/Intro.mp4";

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// SDL's disk driver stands for a sound card: it takes the sound at its real rate.
std::string SoundOnDisk(const std::string& folderName) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    return folderName;
}

// The 70 s lesson video, made once per run (1280x720, 30 fps, H.264 with AAC sound).
const tavik_test::MediaFolder& BenchMedia() {
    static tavik_test::MediaFolder media(false);
    static const bool made = [] {
        std::string error;
        const bool ok = media.MakeVideo(
            kLessonVideo, {.seconds = 70, .fps = 30, .width = 1280, .height = 720, .toneHz = 440},
            &error);
        if (!ok)
            std::fprintf(stderr, "bench: cannot make the video: %s\n", error.c_str());
        return ok;
    }();
    (void)made;
    return media;
}

// The application in a 1280x720 window, the threats lesson's intro video started from
// its lesson menu; with `file`, its file is there.
struct LessonVideoWindow : tavik_bench::AppInWindow {
    engine::VideoPlayer* player = nullptr;

    explicit LessonVideoWindow(bool file) : AppInWindow(SoundOnDisk("tavik-bench-media"), true) {
        if (!window)
            return;
        engine::MediaFiles::current().SetFolders(
            {file ? BenchMedia().path() : std::filesystem::path("/nonexistent")});
        application->Start();
        application->RunUntilScreen("MainMenu");
        Frames(8);
        application->TapText("ID_MenuThreats");
        application->RunUntilScreen("ThreatsMenu");
        Frames(3.5);
        application->TapText("ID_ThreatsIntro");
        Frames(1.5);
        player = application->driver().scene().FindObjectOfType<engine::VideoPlayer>(true);
        engine::MediaFiles::current().SetRealTime(true);
    }
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += engine::HeadlessDriver::kFrame) {
            window->HandleEvents();
            application->driver().Tick();
            window->Paint();
        }
    }
    // The window's own loop for `seconds` of wall time: the share of one core, and how
    // many times it painted.
    double RunLoop(double seconds, uint64_t* paints) {
        const uint64_t paintsBefore = window->PaintCount();
        const double share = CpuShareOfRun(seconds);
        *paints = window->PaintCount() - paintsBefore;
        return share;
    }
};

void BM_PlayingVideoCpuShare(benchmark::State& state) {
    const bool file = state.range(0) != 0;
    LessonVideoWindow lesson(file);
    if (!lesson.window || !lesson.player || !lesson.player->IsPlaying() ||
        lesson.player->Decodes() != file) {
        state.SkipWithError("the lesson video does not play");
        return;
    }
    for (auto _ : state) {
        uint64_t paints = 0;
        state.counters["cpu_share_percent"] = lesson.RunLoop(10, &paints);
        state.counters["paints_per_second"] = paints / 10.0;
        state.counters["resident_mb"] = ResidentMegabytes();
        state.counters["still_playing"] = lesson.player->IsPlaying();
    }
}
BENCHMARK(BM_PlayingVideoCpuShare)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("file")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PausedVideoCpuShare(benchmark::State& state) {
    LessonVideoWindow lesson(true);
    if (!lesson.window || !lesson.player || !lesson.player->Decodes()) {
        state.SkipWithError("the lesson video does not play");
        return;
    }
    lesson.player->Pause();
    lesson.Frames(0.5);
    for (auto _ : state) {
        uint64_t paints = 0;
        state.counters["cpu_share_percent"] = lesson.RunLoop(5, &paints);
        state.counters["paints"] = static_cast<double>(paints);
    }
}
BENCHMARK(BM_PausedVideoCpuShare)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sound device's clock (what it has pulled, less its buffer) against the time of the
// picture showing, sampled every frame for 60 s; the drift is how far their difference
// moves from its first seconds to its last (one frame of lag is the pictures' grain).
void BM_AvDrift(benchmark::State& state) {
    LessonVideoWindow lesson(true);
    if (!lesson.window || !lesson.player || !lesson.player->Decodes()) {
        state.SkipWithError("the lesson video does not play");
        return;
    }
    engine::AudioMixer& mixer = engine::AudioMixer::current();
    for (auto _ : state) {
        struct Sample {
            double wall, difference;
        };
        std::vector<Sample> samples;
        const auto start = Clock::now();
        const uint64_t mixedAtStart = mixer.MixedFrames();
        const double pictureAtStart = lesson.player->Picture() ? lesson.player->Picture()->time : 0;
        while (Clock::now() - start < std::chrono::seconds(60) && lesson.player->IsPlaying()) {
            lesson.window->HandleEvents(1.0 / 60);
            lesson.application->driver().engine().Tick(1.0 / 60);
            lesson.window->Paint();
            if (!lesson.player->Picture())
                continue;
            const double sound = static_cast<double>(mixer.MixedFrames() - mixedAtStart) /
                                 engine::AudioMixer::kSampleRate;
            const double picture = lesson.player->Picture()->time - pictureAtStart;
            samples.push_back(
                {std::chrono::duration<double>(Clock::now() - start).count(), sound - picture});
        }
        auto mean = [&](double from, double to) {
            double sum = 0;
            int n = 0;
            for (const Sample& s : samples)
                if (s.wall >= from && s.wall < to) {
                    sum += s.difference;
                    ++n;
                }
            return n ? sum / n : 0;
        };
        const double last = samples.empty() ? 0 : samples.back().wall;
        state.counters["seconds"] = last;
        state.counters["drift_ms"] = 1000 * (mean(last - 5, last + 1) - mean(1, 6));
    }
}
BENCHMARK(BM_AvDrift)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
