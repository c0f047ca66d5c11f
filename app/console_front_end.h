#pragma once
// The console front end: runs the application in real time at its target frame rate,
// draws the visible screen as text whenever it changes (with the address of a link the
// application opens, which it cannot open itself), and takes commands from
// standard input: a number and Enter taps that button, "b" is the back key, "q" or the
// end of input quits. On a terminal it redraws in place; on a pipe it prints plain
// lines.

#include <cstdio>
#include <string>

#include "app/control_numbers.h"
#include "app/screen_view.h"
#include "engine/core/engine.h"

namespace app {

class ConsoleFrontEnd {
  public:
    ConsoleFrontEnd(engine::Engine& engine, int inputFd, std::FILE* output, bool terminal);
    ~ConsoleFrontEnd();
    ConsoleFrontEnd(const ConsoleFrontEnd&) = delete;
    ConsoleFrontEnd& operator=(const ConsoleFrontEnd&) = delete;
    // Runs until "q", the end of input or a quit of the application. Returns 0.
    int Run();

    // One frame's work outside the engine: read commands, draw when changed. False
    // when the application should end.
    bool Poll();
    // A link the application opens: shown under the screen until the next command.
    void ShowLink(const std::string& url);
    // The text drawn for a view (its buttons numbered by ControlNumbers).
    static std::string Render(const ScreenView& view);

  private:
    void Handle(const std::string& command);
    void Draw(bool force);

    engine::Engine& engine_;
    int inputFd_;
    std::FILE* output_;
    bool terminal_;
    std::string pending_;
    static constexpr int kSteadyFrames = 6;
    std::string lastDrawn_;
    std::string candidate_;
    int steadyFrames_ = 0;
    std::string notice_;
    ScreenView view_;
    ControlNumbers numbers_;
    bool done_ = false;
};

}  // namespace app
