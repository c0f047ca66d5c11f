#include "app/console_front_end.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/input.h"
#include "engine/util/ascii.h"
#include "shell/platform/product.h"

namespace app {

using namespace shell;

ConsoleFrontEnd::ConsoleFrontEnd(engine::Engine& engine, int inputFd, std::FILE* output,
                                 bool terminal)
    : engine_(engine), inputFd_(inputFd), output_(output), terminal_(terminal) {}

std::string ConsoleFrontEnd::Render(const ScreenView& view) {
    std::string out = std::string("== ") + shell::kProductName + ": " +
                      (view.screen.empty() ? "starting" : view.screen) + " ==\n";
    int number = 0;
    for (const auto& item : view.items) {
        if (item.isButton) {
            const std::string mark = !item.isToggle ? "" : item.isOn ? "(x) " : "( ) ";
            out += "  [" + std::to_string(++number) + "] " + mark + item.text + "\n";
        } else {
            out += "  " + item.text + "\n";
        }
    }
    // A video as its path and a bar of ten steps.
    for (const auto& video : view.videos) {
        const int steps = std::clamp(static_cast<int>(video.position * 10), 0, 10);
        out += std::string("  ") + (video.playing ? "> " : "|| ") + video.path + " [" +
               std::string(steps, '#') + std::string(10 - steps, '.') + "]\n";
    }
    out += "(a number and Enter taps it, b: back, q: quit)\n";
    return out;
}

void ConsoleFrontEnd::Draw(bool force) {
    view_ = ReadScreen(engine_.scene());
    std::string text = Render(view_);
    if (!notice_.empty())
        text += notice_ + "\n";
    // Fades pass through in-between views: draw a view once it has held for a moment.
    if (text != candidate_) {
        candidate_ = text;
        steadyFrames_ = 0;
    } else {
        ++steadyFrames_;
    }
    if (!force && (text == lastDrawn_ || steadyFrames_ < kSteadyFrames))
        return;
    lastDrawn_ = text;
    if (terminal_) {
        std::fputs("\x1b[H\x1b[2J", output_);
        std::fputs(text.c_str(), output_);
        std::fputs("> ", output_);
    } else {
        std::fputs(text.c_str(), output_);
    }
    std::fflush(output_);
}

void ConsoleFrontEnd::Handle(const std::string& raw) {
    const std::string command(engine::Trim(raw));
    notice_.clear();
    if (command.empty())
        return;
    if (command == "q") {
        done_ = true;
        return;
    }
    if (command == "b") {
        engine::Input::PressBack();
        return;
    }
    char* end = nullptr;
    const long number = std::strtol(command.c_str(), &end, 10);
    const auto buttons = view_.Buttons();
    if (end && *end == '\0' && number >= 1 && static_cast<size_t>(number) <= buttons.size()) {
        const engine::Vector2 at = buttons[static_cast<size_t>(number - 1)]->tapPoint;
        engine::Input::TouchBegin(0, at);
        engine::Input::TouchEnd(0);
        return;
    }
    notice_ = "Unknown command \"" + command + "\": type a button's number, b or q.";
    Draw(true);
}

bool ConsoleFrontEnd::Poll() {
    char buffer[512];
    while (!done_) {
        pollfd request{inputFd_, POLLIN, 0};
        if (::poll(&request, 1, 0) <= 0)
            break;
        const ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
        if (count <= 0) {  // end of input
            if (!pending_.empty())
                Handle(pending_);
            pending_.clear();
            done_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(count));
        size_t newline;
        while (!done_ && (newline = pending_.find('\n')) != std::string::npos) {
            const std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            Handle(line);
        }
    }
    if (done_ || engine_.quitRequested() || engine::Device::QuitRequested())
        return false;
    Draw(false);
    return true;
}

int ConsoleFrontEnd::Run() {
    Draw(true);
    engine_.RunRealtime([this] { return Poll(); });
    if (terminal_)
        std::fputs("\n", output_);
    std::fputs("Goodbye.\n", output_);
    std::fflush(output_);
    return 0;
}

}  // namespace app
