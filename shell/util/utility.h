#pragma once
// Small static helpers for screens and scenes: conversions between the screen-space
// fractions of the layout and world points, colours packed into integers, collision
// rules for a list of objects, the greatest common divisor, a word wrapper and a list
// shuffle.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/util/math.h"
#include "server_core/ov_extensions.h"

namespace shell {

class Utility {
  public:
    // (ScreenWidth x, -ScreenHeight y, z) of GlobalVariables, and back.
    static engine::Vector3 ScreenToWorldPoint(engine::Vector3 p);
    static engine::Vector3 WorldToScreenPoint(engine::Vector3 p);
    // The collider of `transform` ignores the collider of each object (3D colliders
    // first, else 2D; objects without one are skipped).
    static void MakeCollisionIgnored(engine::GameObject* transform,
                                     const std::vector<engine::GameObject*>& objects);
    // 0xRRGGBB with each channel floor(c * 256) clamped to 0..255, so that it
    // round-trips with IntToColor.
    static int ColorToInt(engine::Color color);
    // Channels of 0xRRGGBB divided by 256 with alpha 1; 0 gives black with alpha 0.3.
    static engine::Color IntToColor(int value);
    // Euclid's algorithm with the remainder; GCD(a, 0) is a.
    static int GCD(int a, int b);
    // Breaks a text into lines of about `charsPerLine` characters at spaces (a word
    // moves to a new line once; one longer than a line is cut only with `forceWrap`).
    // A text shorter than the line, or a line width of 0 or less, comes back as it is.
    static std::string lineWrap(const std::string& text, int charsPerLine, bool forceWrap);

    // A new list with the elements in random order, taken one by one at a uniformly
    // chosen index of what is left; `list` is empty afterwards. `random` gives a whole
    // number in [0, n); without one a fresh pseudo-random generator is used.
    template <typename T>
    static std::vector<T> ShuffleList(std::vector<T>& list,
                                      const Orvanta::OV_Extensions::RandomSource& random = {}) {
        auto pick = random ? random : Orvanta::OV_Extensions::DefaultRandomSource();
        std::vector<T> shuffled;
        shuffled.reserve(list.size());
        while (!list.empty()) {
            const int count = static_cast<int>(list.size());
            int index = pick(count);
            if (index < 0 || index >= count)
                index = 0;  // a faulty source must not index outside the list
            shuffled.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        return shuffled;
    }
};

}  // namespace shell
