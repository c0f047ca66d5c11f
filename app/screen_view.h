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
    bool waiting = false;      // it takes taps, but a lock ignores them for now
    engine::Vector2 tapPoint;  // screen pixels: the centre of its shown part
    std::string control;       // the path of the control it is part of, "" for none
    // Which control that is: rows made from one template share their paths.
    const void* controlObject = nullptr;
    engine::Rect shown;   // canvas units: the part of it seen
    float opacity = 1;    // as seen: its groups' alpha times its colour's
    int number = 0;       // the console's number for its control, 0 while unnumbered
    bool inList = false;  // in a list a mask clips (a scrolled list)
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
    // The title a person reads: the topmost seen title (a box's over its screen's), in
    // the chosen language; "" where none is seen.
    std::string title;
    std::vector<ViewItem> items;
    std::vector<VideoItem> videos;
    std::vector<const ViewItem*> Buttons() const;
    const ViewItem* FindByTextId(const std::string& textId) const;
};

ScreenView ReadScreen(const engine::Scene& scene);

// The active screen's object name (the `screen` of ReadScreen), without reading the rest.
std::string ActiveScreenName(const engine::Scene& scene);

// A value (a score, a count: digits and signs only) read with its caption: a value right
// below a caption, or right of it on its row, joins it as "Sorted: 0/7".
void JoinValuesToCaptions(ScreenView& view);

// Text in the presentation encoding back to Unicode; other text unchanged.
std::string ReadableText(const std::string& text);

}  // namespace app
