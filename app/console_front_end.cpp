/*
 * Turns the running scene into lines of text and typed lines into touches, one pass per frame. Run
 * draws once and then lets the engine call Poll, which reads whatever input is waiting, hands
 * complete lines to Handle and ends with Draw. Draw reads the scene into view_, numbers its
 * controls and renders it; Handle looks typed numbers up in that same view_, so a Draw has to come
 * before the first command. Output is held back until the text has settled, and a moving video bar
 * rewrites only its own line.
 */
#include "app/console_front_end.h"

#include <poll.h>
#include <sys/ioctl.h>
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
    : engine_(engine), inputFd_(inputFd), output_(output), terminal_(terminal) {
    // The console cannot open a browser: it shows the address to open.
    engine::Device::SetOpenLinkHandler([this](const std::string& url) { ShowLink(url); });
}

// The link handler captures this, so it must not outlive the object.
ConsoleFrontEnd::~ConsoleFrontEnd() {
    engine::Device::SetOpenLinkHandler(nullptr);
}

namespace {

std::string ItemLine(const ViewItem& item) {
    // Number 0 marks a button that has no number to type, so it prints as plain text.
    if (!item.isButton || item.number == 0)
        return "  " + item.text + "\n";
    const std::string mark = !item.isToggle ? "" : item.isOn ? "(x) " : "( ) ";
    return "  [" + std::to_string(item.number) + "] " + (item.waiting ? "(wait) " : "") + mark +
           item.text + "\n";
}

}  // namespace

std::string ConsoleFrontEnd::VideoLine(const VideoItem& video) {
    // The cast truncates: position 0.57 gives 5, drawn as "#####.....". The clamp also keeps 10 -
    // steps from going negative, which as a string length would be huge.
    const int steps = std::clamp(static_cast<int>(video.position * 10), 0, 10);
    return std::string("  ") + (video.playing ? "> " : "|| ") + video.path + " [" +
           std::string(steps, '#') + std::string(10 - steps, '.') + "]\n";
}

std::string ConsoleFrontEnd::Render(const ScreenView& view, int rows, int* page) {
    const std::string header = std::string("== ") + shell::kProductName +
                               (view.title.empty() ? "" : ": " + view.title) + " ==\n";
    std::string videos;
    for (const auto& video : view.videos)
        videos += VideoLine(video);
    // When the screen is taller than the terminal, what lies in a scrolled list (clipped
    // by its mask) is paged, or on a screen without one everything but its title and its
    // Back button; those stay in view.
    const bool hasList = std::any_of(view.items.begin(), view.items.end(),
                                     [](const ViewItem& item) { return item.inList; });
    const auto pageable = [&](const ViewItem& item) {
        if (hasList)
            return item.inList;
        return item.text != view.title && item.textId != "ID_Back";
    };
    std::vector<size_t> listed;
    int fixedLines = 3 + static_cast<int>(view.videos.size());  // header, footer, prompt
    for (size_t i = 0; i < view.items.size(); ++i) {
        if (pageable(view.items[i]))
            listed.push_back(i);
        else
            ++fixedLines;
    }
    // With 24 rows, no videos and 5 fixed items, fixedLines is 8 and room is 15. 40 listed items
    // then make (40 + 14) / 15 = 3 pages, and a full page fills 8 + 15 + 1 = 24 rows.
    const int room = rows > 0 ? rows - fixedLines - 1 : 0;  // one line tells the page
    // Without room for even one listed item everything is drawn unpaged; this also keeps the
    // division by room below from dividing by zero.
    const bool paged = rows > 0 && fixedLines + static_cast<int>(listed.size()) > rows && room > 0;
    int pages = 1, shown = 0;
    if (paged) {
        pages = static_cast<int>((listed.size() + room - 1) / room);
        shown = page ? std::clamp(*page, 0, pages - 1) : 0;
        // Handing the clamped page back stops repeated "+" on the last page from piling up, so one
        // "-" turns back at once.
        if (page)
            *page = shown;
    }
    std::string out = header;
    size_t next = 0;
    for (size_t i = 0; i < view.items.size(); ++i) {
        // The indices in listed ascend, so a single cursor is enough to tell whether item i is one
        // of them.
        const bool inList = next < listed.size() && listed[next] == i;
        if (inList) {
            // The division runs even when nothing is paged and room may be 0, hence the lower
            // bound of 1.
            const int onPage = static_cast<int>(next++) / std::max(room, 1);
            if (paged && onPage != shown)
                continue;
        }
        out += ItemLine(view.items[i]);
    }
    if (paged)
        out += "  -- page " + std::to_string(shown + 1) + " of " + std::to_string(pages) +
               " (+ next page, - previous page) --\n";
    out += videos;
    out += "(a number and Enter taps it, b: back, q: quit)\n";
    return out;
}

void ConsoleFrontEnd::ShowLink(const std::string& url) {
    notice_ = "Open this address in a browser: " + url;
}

int ConsoleFrontEnd::TerminalRows() const {
    winsize size{};
    // 0 means no limit to Render, so output to a pipe is never paged.
    if (!terminal_ || ::ioctl(::fileno(output_), TIOCGWINSZ, &size) != 0)
        return 0;
    return size.ws_row;
}

void ConsoleFrontEnd::Draw(bool force) {
    view_ = ReadScreen(engine_.scene());
    JoinValuesToCaptions(view_);
    // Runs on every Draw, even when nothing gets printed: ControlNumbers tells moving controls
    // from still ones by comparing successive reads.
    numbers_.Apply(view_);
    if (view_.screen != pagedScreen_) {
        pagedScreen_ = view_.screen;
        page_ = 0;
    }
    std::string text = Render(view_, TerminalRows(), &page_);
    if (!notice_.empty())
        text += notice_ + "\n";
    // Fades pass through in-between views: draw a view once it has held for a moment.
    if (text != candidate_) {
        candidate_ = text;
        steadyFrames_ = 0;
    } else {
        ++steadyFrames_;
    }
    // A new text starts at 0 steady frames, so it is printed on the seventh unforced Draw in a row
    // that yields it. A view that changes and returns to the last drawn text prints nothing.
    if (!force && (text == lastDrawn_ || steadyFrames_ < kSteadyFrames))
        return;
    // lastDrawn_ takes the new text before either way of drawing, while the old one is kept for
    // the line comparison.
    const std::string before = std::exchange(lastDrawn_, text);
    if (!force && RedrawVideoLines(before, text))
        return;
    if (terminal_) {
        std::fputs("\x1b[H\x1b[2J", output_);
        std::fputs(text.c_str(), output_);
        std::fputs("> ", output_);
    } else {
        std::fputs(text.c_str(), output_);
    }
    std::fflush(output_);
}

bool ConsoleFrontEnd::RedrawVideoLines(const std::string& before, const std::string& now) {
    const auto lines = [](const std::string& text) {
        std::vector<std::string> split;
        for (size_t from = 0; from < text.size();) {
            const size_t end = text.find('\n', from);
            split.push_back(text.substr(from, end - from));
            // Stepping past the newline means a final newline adds no empty last line.
            from = end == std::string::npos ? text.size() : end + 1;
        }
        return split;
    };
    const std::vector<std::string> old = lines(before), shown = lines(now);
    if (old.size() != shown.size())
        return false;
    std::vector<size_t> changed;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (old[i] == shown[i])
            continue;
        bool isVideo = false;
        // The split dropped the newline that VideoLine ends with, so it is put back to compare.
        // view_ is the view the new text was rendered from.
        for (const VideoItem& video : view_.videos)
            isVideo = isVideo || VideoLine(video) == shown[i] + "\n";
        if (!isVideo)
            return false;
        // Writing waits until every changed line has passed, so a false return leaves the output
        // untouched for the full redraw.
        changed.push_back(i);
    }
    for (size_t i : changed) {
        // Terminal rows count from 1 and a full draw starts at the top, so line index 0 is row 1.
        // The cursor is saved before the move and restored after it, which leaves a half-typed
        // command alone.
        if (terminal_)  // to the line and back to the prompt
            std::fprintf(output_,
                         "\x1b"
                         "7\x1b[%zu;1H\x1b[2K%s\x1b"
                         "8",
                         i + 1, shown[i].c_str());
        else
            std::fprintf(output_, "%s\n", shown[i].c_str());
    }
    std::fflush(output_);
    return true;
}

void ConsoleFrontEnd::Handle(const std::string& raw) {
    const std::string command(engine::Trim(raw));
    // Any line, even an empty one, dismisses the notice.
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
    if (command == "+" || command == "-") {
        page_ += command == "+" ? 1 : -1;
        // Only the lower end is held here; Render clamps the upper end, as it knows the number of
        // pages.
        page_ = std::max(page_, 0);
        Draw(true);
        return;
    }
    char* end = nullptr;
    const long number = std::strtol(command.c_str(), &end, 10);
    // The whole command must be a number: "12" passes, "12x" does not, and 0 is refused because
    // unnumbered items carry it.
    if (end && *end == '\0' && number >= 1) {
        // Searches the whole view, so a button on a page that is not showing can be tapped too.
        for (const ViewItem& item : view_.items) {
            if (item.number != number)
                continue;
            engine::Input::TouchBegin(0, item.tapPoint);
            engine::Input::TouchEnd(0);
            return;
        }
    }
    notice_ = "Unknown command \"" + command + "\": type a button's number, b or q.";
    Draw(true);
}

bool ConsoleFrontEnd::Poll() {
    char buffer[512];
    while (!done_) {
        pollfd request{inputFd_, POLLIN, 0};
        // A timeout of 0 returns at once, so waiting for input never holds up the frame.
        if (::poll(&request, 1, 0) <= 0)
            break;
        const ssize_t count = ::read(inputFd_, buffer, sizeof buffer);
        if (count <= 0) {  // end of input
            // A last command without a newline still counts. A read error ends the session the
            // same way as the end of input.
            if (!pending_.empty())
                Handle(pending_);
            pending_.clear();
            done_ = true;
            break;
        }
        pending_.append(buffer, static_cast<size_t>(count));
        size_t newline;
        // One read may bring several lines or part of one: "3\n4" handles 3 and keeps 4 in
        // pending_ for a later read. Lines after a "q" are not handled.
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
    // Moves off the prompt's line, which only a terminal has.
    if (terminal_)
        std::fputs("\n", output_);
    std::fputs("Goodbye.\n", output_);
    std::fflush(output_);
    return 0;
}

}  // namespace app
