/*
 * Stateless helpers that work on their arguments, apart from the point conversions, which read the
 * screen size from GlobalVariables, and the collision rule, which changes the physics state. The
 * colour and point functions come in pairs, so a change to one side must be matched in the other.
 */
#include "shell/util/utility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/physics.h"
#include "myanmar_text/utf.h"
#include "shell/state/global_variables.h"

namespace shell {

// With a screen of 1000 x 500, (0.5, 0.5, 1) becomes (500, -250, 1).
engine::Vector3 Utility::ScreenToWorldPoint(engine::Vector3 p) {
    return {GlobalVariables::ScreenWidth * p.x, -GlobalVariables::ScreenHeight * p.y, p.z};
}

// Divides by both screen sizes, so they must be set and non-zero.
engine::Vector3 Utility::WorldToScreenPoint(engine::Vector3 p) {
    return {p.x / GlobalVariables::ScreenWidth, -p.y / GlobalVariables::ScreenHeight, p.z};
}

namespace {

engine::Component* ColliderOf(engine::GameObject* object) {
    if (!object)
        return nullptr;
    if (auto* collider = object->GetComponent<engine::BoxCollider>())
        return collider;
    return object->GetComponent<engine::BoxCollider2D>();
}

int Channel(float value) {
    // 0.5 gives 128; 1.0 would give 256, which does not fit a byte, so it is clamped to 255.
    return std::clamp(static_cast<int>(std::floor(value * 256.0f)), 0, 255);
}

}  // namespace

void Utility::MakeCollisionIgnored(engine::GameObject* transform,
                                   const std::vector<engine::GameObject*>& objects) {
    engine::Component* own = ColliderOf(transform);
    if (!own)
        return;
    for (engine::GameObject* object : objects) {
        if (engine::Component* other = ColliderOf(object))
            engine::Physics::IgnoreCollision(own, other, true);
    }
}

int Utility::ColorToInt(engine::Color color) {
    return Channel(color.r) * 65536 + Channel(color.g) * 256 + Channel(color.b);
}

engine::Color Utility::IntToColor(int value) {
    // Packed black is also 0, so black sent through ColorToInt comes back with alpha 0.3 instead
    // of 1.
    if (value == 0)
        return {0, 0, 0, 0.3f};
    const auto bits = static_cast<uint32_t>(value);
    return {static_cast<float>((bits >> 16) & 0xFF) / 256.0f,
            static_cast<float>((bits >> 8) & 0xFF) / 256.0f,
            static_cast<float>(bits & 0xFF) / 256.0f, 1.0f};
}

// GCD(12, 18) runs through (18, 12), (12, 6) and (6, 0) and gives 6. A negative argument can give
// a negative result: GCD(-4, 0) is -4.
int Utility::GCD(int a, int b) {
    // Wide enough that the remainder of the smallest int by -1 is no overflow.
    int64_t x = a, y = b;
    while (y != 0) {
        const int64_t remainder = x % y;
        x = y;
        y = remainder;
    }
    return static_cast<int>(x);
}

std::string Utility::lineWrap(const std::string& text, int charsPerLine, bool forceWrap) {
    // Lengths are counted in UTF-16 units, not bytes, so a Myanmar letter of three UTF-8 bytes
    // counts as one.
    const std::u16string chars = Quenlith::Ventext::Utf8ToUtf16(text);
    if (charsPerLine <= 0 || chars.size() < static_cast<size_t>(charsPerLine))
        return text;
    const size_t limit = static_cast<size_t>(charsPerLine);
    std::u16string output, word;
    size_t lineLength = 0;
    bool wrapped = false;
    for (char16_t c : chars) {
        word.push_back(c);
        if (c == u' ') {
            wrapped = false;
            ++lineLength;
            output += word;
            word.clear();
        } else if (c == u'\n') {
            lineLength = 0;
            output += word;
            word.clear();
        } else {
            ++lineLength;
        }
        // With a limit of 8, "hello world" reaches 8 at "wo": "hello " is already in the output,
        // the break follows it, and the new line starts with a length of 2.
        if (lineLength >= limit) {
            if (!wrapped) {
                // The word in progress starts the next line.
                output.push_back(u'\n');
                lineLength = word.size();
                // Stays set until the next space, so a word causes one such break at most.
                wrapped = true;
            } else if (forceWrap) {
                output += word;
                output.push_back(u'\n');
                word.clear();
                lineLength = 0;
            }
        }
    }
    // The last word has no space after it to flush it, so it is added here.
    output += word;
    return Quenlith::Ventext::Utf16ToUtf8(output);
}

}  // namespace shell
