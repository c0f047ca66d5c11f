#pragma once
// What a person would see of the UI now, as the console prints it: the active screen's
// name, the seen texts and buttons in draw order (the labels of engine::VisibleGraphics
// that nothing covers), with Myanmar turned back into readable Unicode, and the videos
// whose surface is seen. The console and the headless application read the screen
// through it.

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/util/math.h"

namespace app {

struct ViewItem {
    std::string path;       // "Canvas/Screens/IntroMenu/BackButton"
    std::string text;       // readable Unicode
    std::string textId;     // the text id it shows, "" for a literal
    bool isButton = false;  // a button or a toggle: it can be tapped
    bool isToggle = false;
    bool isOn = false;         // a toggle that is on
    bool takesTaps = false;    // its control takes taps now
    engine::Vector2 tapPoint;  // screen pixels: the centre of its shown part
};

// A video whose surface is seen: its path, how far it has played (0 to 1), playing or
// paused.
struct VideoItem {
    std::string path;
    float position = 0;
    bool playing = false;
};

struct ScreenView {
    std::string screen;  // the active screen's object name, "" while none is set up
    std::vector<ViewItem> items;
    std::vector<VideoItem> videos;
    std::vector<const ViewItem*> Buttons() const;
    const ViewItem* FindByTextId(const std::string& textId) const;
};

ScreenView ReadScreen(const engine::Scene& scene);

// The active screen's object name (the `screen` of ReadScreen), without reading the rest.
std::string ActiveScreenName(const engine::Scene& scene);

// Text in the presentation encoding back to Unicode; other text unchanged.
std::string ReadableText(const std::string& text);

}  // namespace app
