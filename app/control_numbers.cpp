#include "app/control_numbers.h"

#include <set>

namespace app {

void ControlNumbers::Apply(ScreenView& view) {
    if (view.screen != screen_) {
        screen_ = view.screen;
        numbers_.clear();
        next_ = 1;
    }
    ++reads_;
    std::set<std::string> listed;
    std::vector<ViewItem> kept;
    for (ViewItem& item : view.items) {
        if (!item.isButton || item.control.empty()) {
            kept.push_back(std::move(item));
            continue;
        }
        if (!listed.insert(item.control).second)
            continue;
        Track& track = tracks_[item.control];
        const bool still = track.lastRead == reads_ - 1 && track.shown == item.shown;
        track.moving = still ? 0 : track.moving + 1;
        track.shown = item.shown;
        track.lastRead = reads_;
        if (track.moving > 0 && track.moving <= kLongestFlight)
            continue;
        auto [number, added] = numbers_.try_emplace(item.control, next_);
        if (added)
            ++next_;
        item.number = number->second;
        kept.push_back(std::move(item));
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
