#pragma once
// Decodes one media file (a video with or without sound, or a sound clip) with FFmpeg's
// libraries on a thread of its own, a few pictures ahead of whoever shows them:
// pictures as YUV 4:2:0 frames with their times, sound as 48 kHz stereo float samples.
// The video player takes the pictures that are due on the main thread; the sound
// device's thread pulls the samples. Opening happens in the constructor, so whoever
// opens knows at once whether the file can be read; afterwards a damaged file shows as
// failed(), never as an exception or a crash.
//
// Times are seconds on the decoder's own clock: the file's time on the first pass; a
// looping decoder goes on counting through its later passes (PassStart tells where
// each began), so the clock never runs backwards.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct VideoFrame {
    double time = 0;  // seconds on the decoder's clock
    double duration = 0;
    int width = 0, height = 0;
    // Y, U and V planes (U and V at half the width and height, rounded up).
    const std::uint8_t* planes[3] = {};
    int pitches[3] = {};
    // Rises by one with every picture a decoder gives: two frames of equal serial from
    // one decoder are the same picture.
    std::uint64_t serial = 0;
    std::shared_ptr<void> pixels;  // keeps the planes
};

class MediaDecoder {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    // The largest picture kept; a larger video is scaled down to fit, keeping its shape.
    static constexpr int kMaxWidth = 1920;
    static constexpr int kMaxHeight = 1080;

    struct Options {
        bool video = true;  // decode the pictures
        bool sound = true;  // decode the sound (else it is skipped)
        int picturesAhead = 4;
        double soundAhead = 0.4;  // seconds
    };
    struct Info {
        double length = 0;          // seconds, from the file (0 when it does not say)
        int width = 0, height = 0;  // of the pictures as given out
        double frameDuration = 0;   // seconds, from the stream's frame rate
        bool hasVideo = false;
        bool hasSound = false;
    };

    // Opens the file and starts decoding. Whether it opened: opened(), else error().
    MediaDecoder(const std::filesystem::path& file, Options options);
    ~MediaDecoder();
    MediaDecoder(const MediaDecoder&) = delete;
    MediaDecoder& operator=(const MediaDecoder&) = delete;

    // The length and streams of a file without decoding it; false (with the reason)
    // when it cannot be read.
    static bool Probe(const std::filesystem::path& file, Info* info, std::string* error);

    bool opened() const { return opened_; }
    const Info& info() const { return info_; }
    // The file turned out damaged while decoding (or could not be opened).
    bool failed() const;
    std::string error() const;

    // ---- pictures (main thread) ----
    // Takes every picture due at `time` and gives the last of them (null when none came
    // due since the last call). With `wait` it first waits (at most `waitSeconds`)
    // until the decoder has decoded past `time` or reached the end, so the answer is
    // the same on every run.
    std::shared_ptr<const VideoFrame> TakePictureAt(double time, bool wait, double waitSeconds);
    // Whether the decoder has the pictures of `time` (or knows there are none): what
    // TakePictureAt waits for.
    bool HasPicturesFor(double time) const;
    // The end of the file was reached and every picture was taken; no more will come
    // (until a seek).
    bool PicturesFinished() const;
    // Waits until the first pictures (and sound) are decoded; false after `waitSeconds`.
    bool WaitForStart(double waitSeconds);
    // How full the look-ahead is, 0 to 100.
    float Buffered() const;

    // ---- sound (any thread) ----
    // Copies up to `frames` stereo frames into `out`; gives how many it copied (fewer
    // when the decoder is behind or at the end) and the clock time of the first.
    int ReadSound(float* out, int frames, double* startTime);
    // The end was reached and every sample was read.
    bool SoundFinished() const;

    // ---- control (main thread) ----
    // Goes to `time` (seconds of the file, first pass): what was decoded ahead is
    // dropped, and the first picture afterwards is the one showing at `time`.
    void Seek(double time);
    void SetLoop(bool loop);
    // Where pass `pass` of a looping decoder begins on its clock (0 for the first).
    double PassStartAt(double clockTime) const;
    // The end of the decoded streams on the clock, once the end was reached (else 0).
    double EndTime() const;

  private:
    struct Impl;
    void Run();
    bool opened_ = false;
    Info info_;
    std::unique_ptr<Impl> impl_;
    std::thread worker_;
};

}  // namespace engine
