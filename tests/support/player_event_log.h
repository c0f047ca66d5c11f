#pragma once
// A test fixture piece: a listener component that notes every video player event by
// name ("Opening", "Buffering 100", ..., "Error"), except the per-frame time and
// position reports, of which it keeps the last.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/video_player.h"

namespace tavik_test {

struct PlayerEventLog : engine::Component, engine::IMediaListener {
    std::vector<std::string> events;
    int64_t lastTime = -1;
    float lastPosition = -1;
    void OnPlayerOpening() override { events.push_back("Opening"); }
    void OnPlayerBuffering(float p) override {
        events.push_back("Buffering " + std::to_string(static_cast<int>(p)));
    }
    void OnPlayerImageReady(const engine::VideoTexture&) override {
        events.push_back("ImageReady");
    }
    void OnPlayerPrepared(int, int) override { events.push_back("Prepared"); }
    void OnPlayerPlaying() override { events.push_back("Playing"); }
    void OnPlayerPaused() override { events.push_back("Paused"); }
    void OnPlayerStopped() override { events.push_back("Stopped"); }
    void OnPlayerEndReached() override { events.push_back("EndReached"); }
    void OnPlayerEncounteredError() override { events.push_back("Error"); }
    void OnPlayerTimeChanged(int64_t time) override { lastTime = time; }
    void OnPlayerPositionChanged(float position) override { lastPosition = position; }
};

// The events of a video's opening, in their order.
inline const std::vector<std::string> kOpeningEvents = {"Opening", "Buffering 100", "ImageReady",
                                                        "Prepared", "Playing"};

}  // namespace tavik_test
