#include "app/control_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace app {

namespace {
// Less than this change of opacity between two reads is standing still.
constexpr float kOpacityStep = 0.5f / 255;

// A control by its path and its object: the rows of a list made from one template share
// a path, and each is a control of its own.
std::string ControlKey(const ViewItem& item) {
    return item.control + "@" +
           std::to_string(reinterpret_cast<std::uintptr_t>(item.controlObject));
}
}  // namespace

void ControlNumbers::Apply(ScreenView& view) {
    // A person takes a new title for a new screen (the intro's registration step, a box
    // with its own title over a screen): its controls number afresh, and the numbers of a
    // title seen before on this screen come back with it (the main menu after its
    // settings box).
    if (view.screen != screen_) {
        screen_ = view.screen;
        byTitle_.clear();
    }
    Numbering& current = byTitle_[view.title];
    ++reads_;
    std::set<std::string> listed;
    std::vector<ViewItem> kept;
    std::vector<size_t> numbered;  // the controls of `kept` that stand still
    for (ViewItem& item : view.items) {
        if (!item.isButton || item.control.empty()) {
            kept.push_back(std::move(item));
            continue;
        }
        const std::string key = ControlKey(item);
        if (!listed.insert(key).second)
            continue;
        Track& track = tracks_[key];
        const bool still = track.lastRead == reads_ - 1 && track.shown == item.shown &&
                           std::abs(track.opacity - item.opacity) < kOpacityStep;
        track.moving = still ? 0 : track.moving + 1;
        track.shown = item.shown;
        track.opacity = item.opacity;
        track.lastRead = reads_;
        if (track.moving > 0 && track.moving <= kLongestFlight)
            continue;
        numbered.push_back(kept.size());
        kept.push_back(std::move(item));
    }
    // When every control that had a number is gone (the screen went on to its next step,
    // as the intro does from its videos to its game), the new ones number from 1 again:
    // no number someone has read changes meaning.
    const bool allGone =
        !numbered.empty() && std::none_of(numbered.begin(), numbered.end(), [&](size_t i) {
            return current.numbers.count(ControlKey(kept[i])) > 0;
        });
    if (allGone) {
        current.numbers.clear();
        current.next = 1;
    }
    for (size_t i : numbered) {
        auto [number, added] = current.numbers.try_emplace(ControlKey(kept[i]), current.next);
        if (added)
            ++current.next;
        kept[i].number = number->second;
    }
    view.items = std::move(kept);
    std::erase_if(tracks_, [this](const auto& entry) { return entry.second.lastRead != reads_; });
}

ScreenView ControlNumbers::Numbered(ScreenView view) {
    ControlNumbers numbers;
    ScreenView before = view;
    numbers.Apply(before);
    numbers.Apply(view);
    return view;
}

}  // namespace app
