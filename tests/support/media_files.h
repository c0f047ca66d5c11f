#pragma once
// A test fixture piece: small media files made at test time, in a temporary folder of
// the test's own that the engine's MediaFiles looks in: videos (a moving test picture,
// optionally a tone on its sound track) made by the ffmpeg program, and tones written
// as WAV files directly. Kept tiny so the tests stay fast.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavik_test {

// What a test video made by ffmpeg is like: its length, frame rate, size, sound and
// picture.
struct TestVideo {
    double seconds = 1;
    int fps = 25;
    int width = 160;
    int height = 90;
    double toneHz = 0;  // a sound track with this tone; 0 for none
    // The moov index at the start (as for streaming), else at the end (ffmpeg's way).
    bool indexFirst = false;
    // A flat picture of this colour (0xRRGGBB) instead of the moving test picture.
    int color = -1;
};

class MediaFolder {
  public:
    // A new empty folder; the engine of the moment is pointed at it when `use`.
    explicit MediaFolder(bool use = true);
    ~MediaFolder();
    MediaFolder(const MediaFolder&) = delete;
    MediaFolder& operator=(const MediaFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Points the current engine's MediaFiles at this folder.
    void Use() const;

    // An H.264 video (with AAC sound when it has a tone) at `relative`; false with the
    // reason in `error` when ffmpeg could not make it.
    bool MakeVideo(const std::string& relative, const TestVideo& video,
                   std::string* error = nullptr);
    // A 48 kHz mono 16-bit WAV file: a sine tone (or silence for 0 Hz).
    bool MakeTone(const std::string& relative, double seconds, double hz, double amplitude = 0.5);
    // Writes bytes as a file (a damaged or a false "video").
    bool Write(const std::string& relative, const std::string& bytes);
    // Keeps only the first `share` of a file's bytes.
    bool CutShort(const std::string& relative, double share);

  private:
    std::filesystem::path path_;
};

// Whether the ffmpeg program is there to make videos.
bool HaveFfmpeg();

}  // namespace tavik_test

// Skips the test where the ffmpeg program is missing.
#define SKIP_WITHOUT_FFMPEG()                                              \
    do {                                                                   \
        if (!tavik_test::HaveFfmpeg())                                     \
            GTEST_SKIP() << "the ffmpeg program is needed to make videos"; \
    } while (0)
