#pragma once
// Flip-book animation of an image's sprite: the frames shown one after another at a
// frame rate (backwards when it is negative), on real or game time, looping or once.
// The busy indicator's spinner steps its frames the same way.

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"

namespace shell {

// `val` brought into 0 .. max - 1 by adding or subtracting `max`; 0 when max <= 0.
int RepeatIndex(int val, int max);

// The frame state of one flip-book and its step; the components hold one each.
struct FlipBook {
    int framerate = 20;
    bool ignoreTimeScale = true;
    bool loop = true;
    engine::Ref<engine::Image> imageIcon;
    std::vector<std::string> frames;
    int mIndex = 0;
    double mUpdate = 0;

    // One frame of the animation; false when the component should switch itself off
    // (no frames, no image, or the end of a flip-book that does not loop).
    bool Step();
};

class SpriteAnimator : public engine::Component, public FlipBook {
  public:
    static int RepeatIndex(int val, int max) { return shell::RepeatIndex(val, max); }

    void Update() override {
        if (!Step())
            SetEnabled(false);
    }
};

}  // namespace shell
