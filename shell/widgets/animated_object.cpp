/*
 * AnimatedObject hands its scale changes to the tween system and returns at once, with a coroutine
 * joining them into a timed show and hide. UI_TiltWindow instead moves its own rotation a little
 * each frame, and needs Start to have stored the transform and rest rotation first.
 */
#include "shell/widgets/animated_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"

namespace shell {

void AnimatedObject::Show() {
    engine::Tweens::LocalScale(gameObject(), engine::Vector3::One(), kSeconds)
        .SetEase(engine::Ease::OutQuart);
}

void AnimatedObject::Hide() {
    engine::Tweens::LocalScale(gameObject(), engine::Vector3{0, 0, 0}, kSeconds)
        .SetEase(engine::Ease::InQuart);
}

void AnimatedObject::ScaleAndHide(float delay) {
    StartCoroutine(ShowWaitHide(delay));
}

engine::Routine AnimatedObject::ShowWaitHide(float delay) {
    // The wait begins along with the pop-in, so a delay of 2 s gives 0.5 s of growing and 1.5 s at
    // full size.
    Show();
    co_await engine::Wait(delay);
    Hide();
}

void UI_TiltWindow::Start() {
    mTrans = &transform();
    mStart = mTrans->localRotation;
}

void UI_TiltWindow::Update() {
    const engine::Vector2 screen = engine::Canvas::ScreenSize();
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const float halfWidth = screen.x * 0.5f;
    const float halfHeight = screen.y * 0.5f;
    // Offset from the centre as -1 to 1: on a screen 800 wide, a pointer at 600 gives 0.5. A
    // screen without size gives 0 and avoids the division.
    const float x =
        halfWidth > 0 ? std::clamp((pointer.x - halfWidth) / halfWidth, -1.0f, 1.0f) : 0;
    const float y =
        halfHeight > 0 ? std::clamp((pointer.y - halfHeight) / halfHeight, -1.0f, 1.0f) : 0;
    // A 0.02 s frame closes a tenth of the gap; the clamp keeps frames longer than 0.2 s from
    // overshooting.
    const float t = std::clamp(engine::Time::deltaTime() * 5.0f, 0.0f, 1.0f);
    mRot.x += (x - mRot.x) * t;
    mRot.y += (y - mRot.y) * t;
    // Built from mStart each time, so the tilt does not add up over frames.
    mTrans->localRotation =
        mStart * engine::Quaternion::Euler(-mRot.y * range.y, mRot.x * range.x, 0);
}

}  // namespace shell
