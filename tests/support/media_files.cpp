/*
 * Builds throwaway media for tests in a unique temporary folder that lives as long as its
 * MediaFolder. Videos come from an ffmpeg command line assembled from the wanted traits and run as
 * a child process, whose output serves as the error text; tones are assembled in memory and saved
 * through Write. Missing parent folders are created before a file is made.
 */
#include "tests/support/media_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/media/media_files.h"

namespace tavik_test {

namespace fs = std::filesystem;

namespace {

// Runs a program with its arguments (no shell); its output goes to `output`.
bool Run(const std::vector<std::string>& args, std::string* output) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // The pointers borrow from args, which stay valid in the child until exec replaces it. If
        // execvp returns, it has failed, and exit code 127 makes the parent report false.
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    // Reading to the end comes before waitpid: a child that filled the pipe would otherwise block
    // while the parent waited for it to exit.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0)
        return false;
    if (output)
        *output = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    // Lowest byte first: 48000 (0xBB80) in 4 bytes becomes 80 BB 00 00.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool HaveFfmpeg() {
    // The static runs ffmpeg once per process and keeps the answer.
    static const bool have = Run({"ffmpeg", "-hide_banner", "-version"}, nullptr);
    return have;
}

MediaFolder::MediaFolder(bool use) {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "tavik-media-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    if (use)
        Use();
}

MediaFolder::~MediaFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void MediaFolder::Use() const {
    engine::MediaFiles::current().SetFolders({path_});
}

bool MediaFolder::MakeVideo(const std::string& relative, const TestVideo& video,
                            std::string* error) {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    const std::string size = std::to_string(video.width) + "x" + std::to_string(video.height);
    const std::string seconds = std::to_string(video.seconds);
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error",
                                     "-y",     "-f",       "lavfi",        "-i"};
    // Either branch supplies the value for the trailing -i. Colour 0xFF0000 at the defaults gives
    // color=c=0xFF0000:size=160x90:rate=25:duration=1.000000.
    if (video.color >= 0) {
        char color[16];
        std::snprintf(color, sizeof color, "0x%06X", video.color & 0xFFFFFF);
        args.push_back(std::string("color=c=") + color + ":size=" + size +
                       ":rate=" + std::to_string(video.fps) + ":duration=" + seconds);
    } else {
        args.push_back("testsrc2=size=" + size + ":rate=" + std::to_string(video.fps) +
                       ":duration=" + seconds);
    }
    if (video.toneHz > 0) {
        args.insert(args.end(), {"-f", "lavfi", "-i",
                                 "sine=frequency=" + std::to_string(video.toneHz) +
                                     ":sample_rate=48000:duration=" + seconds});
    }
    // Output options must come after both inputs, as ffmpeg applies options to the next file
    // named. Key frames at most 5 frames apart are 0.2 s at 25 fps.
    args.insert(args.end(),
                {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "5"});
    if (video.toneHz > 0)
        args.insert(args.end(), {"-c:a", "aac", "-b:a", "64k"});
    if (video.indexFirst)
        args.insert(args.end(), {"-movflags", "+faststart"});
    args.push_back(file.string());
    std::string output;
    const bool made = Run(args, &output);
    if (!made && error)
        *error = output.empty() ? "ffmpeg failed" : output;
    return made;
}

bool MediaFolder::MakeTone(const std::string& relative, double seconds, double hz,
                           double amplitude) {
    constexpr int kRate = 48000;
    const auto frames = static_cast<uint32_t>(std::lround(seconds * kRate));
    std::string wav = "RIFF";
    // The RIFF size counts what follows its own field: 36 header bytes plus 2 per frame. Half a
    // second is 24000 frames, hence 48036.
    PutLittleEndian(wav, 36 + frames * 2, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, kRate, 4);
    PutLittleEndian(wav, kRate * 2, 4);
    PutLittleEndian(wav, 2, 2);
    PutLittleEndian(wav, 16, 2);
    wav += "data";
    PutLittleEndian(wav, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        const double value = amplitude * std::sin(2 * M_PI * hz * i / kRate);
        // An amplitude above 1 would not fit 16 bits; 0.5 peaks at about 16384.
        const auto sample = static_cast<int16_t>(std::lround(value * 32767));
        PutLittleEndian(wav, static_cast<uint16_t>(sample), 2);
    }
    return Write(relative, wav);
}

bool MediaFolder::Write(const std::string& relative, const std::string& bytes) {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool MediaFolder::CutShort(const std::string& relative, double share) {
    const fs::path file = path_ / relative;
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (error)
        return false;
    // The product is cut to whole bytes: 1001 bytes at 0.5 keep 500.
    fs::resize_file(file, static_cast<uintmax_t>(size * share), error);
    return !error;
}

}  // namespace tavik_test
