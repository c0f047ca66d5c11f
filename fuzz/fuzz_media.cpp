// Opening and decoding any bytes as a media file (a product's videos and clips are
// files someone copied in; one may be damaged): no crash, no hang, no sanitizer report.
// Whatever opens is decoded to its end or to its failure, pictures and sound both, and
// every picture handed out has planes of its size, in rising order of time.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/media_decoder.h"
#include "fuzz/support.h"

namespace {

// Far more than any seed needs; a file that decodes longer than this is cut off.
constexpr int kMostSteps = 400;
constexpr double kStep = 1.0 / 25;

const std::filesystem::path& InputFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tavik-fuzz-media-" + std::to_string(::getpid()) + ".bin");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavik_fuzz::QuietLog();
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::MediaDecoder::Info info;
    std::string error;
    const bool probed = engine::MediaDecoder::Probe(InputFile(), &info, &error);
    tavik_fuzz::Check(probed || !error.empty(), "a refusal says why");
    engine::MediaDecoder decoder(InputFile(), {});
    if (!decoder.opened()) {
        tavik_fuzz::Check(!decoder.error().empty(), "a file that does not open says why");
        return 0;
    }
    double lastTime = -1;
    std::vector<float> sound(2 * 4096);
    for (int step = 1; step <= kMostSteps; ++step) {
        if (auto picture = decoder.TakePictureAt(step * kStep, true, 5)) {
            tavik_fuzz::Check(picture->width > 0 && picture->height > 0 &&
                                  picture->width <= engine::MediaDecoder::kMaxWidth &&
                                  picture->height <= engine::MediaDecoder::kMaxHeight,
                              "a picture within the limits");
            tavik_fuzz::Check(picture->planes[0] && picture->planes[1] && picture->planes[2] &&
                                  picture->pitches[0] >= picture->width,
                              "a picture has its planes");
            tavik_fuzz::Check(picture->time > lastTime, "pictures in rising order");
            lastTime = picture->time;
        }
        double start = 0;
        decoder.ReadSound(sound.data(), 4096, &start);
        if (decoder.failed() || (decoder.PicturesFinished() && decoder.SoundFinished()))
            break;
    }
    return 0;
}
