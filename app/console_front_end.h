#pragma once
// The console front end: runs the application in real time at its target frame rate,
// draws the visible screen as text whenever it changes (with the address of a link the
// application opens, which it cannot open itself), and takes commands from
// standard input: a number and Enter taps that button, "b" is the back key, "q" or the
// end of input quits, "+" and "-" turn the pages of a screen taller than the terminal. On a
// terminal it redraws in place; on a pipe it prints plain lines.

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
    // The text drawn for a view (its buttons numbered by ControlNumbers). Taller than
    // `rows` (0: no limit), the items of its scrolled lists are paged: `page` (clamped,
    // from 0) says which page shows; what lies outside the lists, Back among it, stays.
    static std::string Render(const ScreenView& view, int rows = 0, int* page = nullptr);
    // A video as its path and a bar of ten steps.
    static std::string VideoLine(const VideoItem& video);

  private:
    void Handle(const std::string& command);
    void Draw(bool force);
    // Where only video lines changed since the last drawing (a video's progress), writes
    // those lines alone; false where more changed.
    bool RedrawVideoLines(const std::string& before, const std::string& now);
    int TerminalRows() const;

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
    std::string pagedScreen_;
    int page_ = 0;
    bool done_ = false;
};

}  // namespace app
