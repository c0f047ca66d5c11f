#pragma once
// Tweens: a value moved from a start to an end over a duration along an ease curve,
// on the game clock or on real time, with per-step and completion callbacks. The
// start of a property tween is read when the tween starts (after its delay), not
// when it is made. A tween belongs to a scene object: it is dropped when the object
// is destroyed, and Tweens::Cancel removes all tweens of an object.
//
//     Tweens::Alpha(panel, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([] { ... });

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ease.h"
#include "engine/scene/game_object.h"
#include "engine/util/math.h"

namespace engine {

class CanvasGroup;

namespace detail {
struct TweenState {
    uint64_t id = 0;
    GameObject* owner = nullptr;
    std::weak_ptr<const void> ownerAlive;
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::Linear;
    bool realtime = false;
    bool started = false;
    bool finished = false;
    double createdAt = 0;                    // on the tween's own clock
    std::function<void()> capture;           // reads the start value
    std::function<void(float, bool)> apply;  // applies the eased progress; true at the end
    std::function<void()> onComplete;
};
}  // namespace detail

// A handle of a running tween; setters return the handle for chaining.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(double seconds);
    // Runs on real time instead of the game clock (goes on at time scale 0).
    Tween& SetRealtime(bool realtime = true);
    Tween& OnComplete(std::function<void()> callback);
    void Cancel();
    bool IsRunning() const;
    uint64_t id() const { return state_ ? state_->id : 0; }

  protected:
    std::shared_ptr<detail::TweenState> state_;
};

// A tween of a value of type T (float, Vector2, Vector3 or Color), with a per-step
// callback that receives the value.
template <typename T>
class TweenOf : public Tween {
  public:
    using Tween::Tween;
    struct Data {
        T from{};
        T to{};
        std::function<T()> read;  // when set, the start value is read at start
        std::function<void(const T&)> write;
        std::function<void(const T&)> onUpdate;
    };
    TweenOf(std::shared_ptr<detail::TweenState> state, std::shared_ptr<Data> data)
        : Tween(std::move(state)), data_(std::move(data)) {}

    TweenOf& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    TweenOf& SetDelay(double seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    TweenOf& SetRealtime(bool realtime = true) {
        Tween::SetRealtime(realtime);
        return *this;
    }
    TweenOf& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    TweenOf& OnUpdate(std::function<void(const T&)> callback) {
        if (data_)
            data_->onUpdate = std::move(callback);
        return *this;
    }

  private:
    std::shared_ptr<Data> data_;
};

// The engine's set of running tweens; one per engine.
class TweenRunner {
  public:
    // Adds a tween owned by `owner` (may be null: a tween of nothing lives until done).
    std::shared_ptr<detail::TweenState> Add(GameObject* owner, double duration);
    // The engine sets the clocks' times at the start of each frame.
    void SetClock(double gameTime, double realTime) {
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    // Advances every tween on its clock, calls back, removes the finished ones.
    void Step();
    void Cancel(const GameObject* owner);
    void Cancel(uint64_t id);
    void Clear();
    size_t Count() const;
    size_t CountOf(const GameObject* owner) const;
    double Now(bool realtime) const { return realtime ? realTime_ : gameTime_; }

  private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    uint64_t nextId_ = 1;
    double gameTime_ = 0, realTime_ = 0;
};

namespace Tweens {

// A value from `from` to `to`; OnUpdate receives each step's value.
TweenOf<float> Value(GameObject* owner, float from, float to, double duration);
TweenOf<Vector2> Value(GameObject* owner, Vector2 from, Vector2 to, double duration);
TweenOf<Vector3> Value(GameObject* owner, Vector3 from, Vector3 to, double duration);
TweenOf<Color> Value(GameObject* owner, Color from, Color to, double duration);

// A property read at start with `read` and set each step with `write`.
template <typename T>
TweenOf<T> Property(GameObject* owner, std::function<T()> read, std::function<void(const T&)> write,
                    T to, double duration);

// Group opacity of a canvas group, anchored position, local position and local scale
// of an object, and a colour through its accessors.
TweenOf<float> Alpha(CanvasGroup* group, float to, double duration);
TweenOf<Vector2> AnchoredPosition(GameObject* object, Vector2 to, double duration);
TweenOf<Vector3> LocalPosition(GameObject* object, Vector3 to, double duration);
TweenOf<Vector3> LocalScale(GameObject* object, Vector3 to, double duration);
TweenOf<Color> ColorOf(GameObject* owner, std::function<Color()> read,
                       std::function<void(const Color&)> write, Color to, double duration);

// Shakes the anchored position (or the local scale) around where it was at start,
// by up to `strength`, `vibrato` times a second, fading out; ends where it started.
Tween ShakePosition(GameObject* object, double duration, Vector2 strength, int vibrato = 10);
Tween ShakeScale(GameObject* object, double duration, Vector3 strength, int vibrato = 10);

// Removes every tween of the object without completing it.
void Cancel(const GameObject* object);
bool IsTweening(const GameObject* object);

}  // namespace Tweens
}  // namespace engine
