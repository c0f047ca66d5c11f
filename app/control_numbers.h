#pragma once
// The console's numbers for the controls on screen. A person reads a number and types
// it, so a control keeps its number while its screen shows, whatever comes, goes or moves
// around it; a new screen, or a new title, numbers afresh from 1. A control is listed
// once (its first label; the others it shows are left out), and only once it stands
// still: one still moving (flying in, scaling up, fading in or out) is left out until it
// settles, so it is not tapped where it only passes.

#include <map>
#include <string>

#include "app/screen_view.h"

namespace app {

class ControlNumbers {
  public:
    // A control that keeps moving longer than this many reads is listed anyway, so that
    // nothing stays out of reach.
    static constexpr int kLongestFlight = 120;

    // Numbers the buttons of a view read once a frame (item.number) and drops the items
    // left out: the further labels of a control and the controls still moving.
    void Apply(ScreenView& view);
    // A single read numbered as it stands (nothing is known to move): a one-off print.
    static ScreenView Numbered(ScreenView view);

  private:
    struct Track {
        engine::Rect shown;
        float opacity = 1;
        long lastRead = -1;  // the read in which it was last seen
        int moving = 0;      // reads in a row in which it had moved
    };
    struct Numbering {
        std::map<std::string, int> numbers;  // by control path
        int next = 1;
    };
    std::string screen_;
    std::map<std::string, Numbering> byTitle_;
    std::map<std::string, Track> tracks_;
    long reads_ = 0;
};

}  // namespace app
