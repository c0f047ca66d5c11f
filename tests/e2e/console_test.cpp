// The console program on a pipe, as a script or a newcomer's shell would run it. These
// run the real program in real time, so each is bounded to a few seconds.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_data_folder.h"

namespace {

namespace fs = std::filesystem;

// Found from the running test binary's own location, so the working directory does not matter: a
// test in build/test/tests/ gives build/test/tests/../bin/tavik.
fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / ".." / "bin" / "tavik";
}

struct ProgramRun {
    std::string output;
    // Stays -1 when the pipe cannot be opened or the shell is ended by a signal.
    int status = -1;
};

// Runs `input | tavik args` with a time limit.
ProgramRun RunTavik(const std::string& input, const std::string& args) {
    // The parentheses make every command of `input` feed the one pipe. A pipeline's exit status is
    // that of its last command, here timeout, which passes on the program's own code, or gives 124
    // when the 20 seconds run out.
    const std::string command =
        "(" + input + ") | timeout 20 " + Program().string() + " " + args + " 2>&1";
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    size_t count;
    // Reads until the end of the output before closing, so the program can't stall on a full pipe
    // or lose its last lines.
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), count);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Console : ::testing::Test {
    tavik_test::TempDataFolder folder;
    std::string DataDir() const { return "--data-dir " + folder.path().string(); }
};

TEST_F(Console, ShowsTheIntroInMyanmarAndQuitsOnQ) {
    // No --language is given, so the Myanmar label below is the default. The sleep holds the input
    // open while the intro comes up; q follows it.
    const ProgramRun run = RunTavik("sleep 3; echo q", DataDir());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("== Tavik Lessons: IntroMenu =="), std::string::npos) << run.output;
    // The first intro video plays over the intro: its player's buttons and the video.
    EXPECT_NE(run.output.find("[1] ရှေ့သို့"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> Videos/Intro01.mp4 ["), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Goodbye."), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "tavik.log"));
    EXPECT_EQ(run.output.find("[info]"), std::string::npos) << "the log stays off the screen";
}

TEST_F(Console, EndsCleanlyAtTheEndOfInputAndAnswersUnknownCommands) {
    // No q is sent: the input simply ends after the last sleep, so the "Goodbye." below comes from
    // that end.
    const ProgramRun run =
        RunTavik("sleep 3; echo 7; echo b; sleep 0.3", DataDir() + " --language English");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[1] Next"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Unknown command \"7\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Goodbye."), std::string::npos);
}

TEST_F(Console, TheHeadlessModePrintsTheScreenAfterSimulatedTime) {
    // `true` writes nothing and closes the input at once, so the screen can't depend on typed
    // commands or on real waiting.
    const ProgramRun run = RunTavik("true", DataDir() + " --headless 2 --language English");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("== Tavik Lessons: IntroMenu =="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[1] Next"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("> Videos/Intro01.mp4 ["), std::string::npos) << run.output;
}

TEST_F(Console, ABadOptionGetsAClearMessageAndExitCode2) {
    const ProgramRun run = RunTavik("true", "--language Klingon");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("--language takes english or myanmar"), std::string::npos);
    EXPECT_NE(run.output.find("usage: tavik"), std::string::npos);
}

}  // namespace
