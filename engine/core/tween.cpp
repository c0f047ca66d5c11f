/*
 * Moves values over time: a factory turns a target and a duration into a shared state held by the
 * runner, and the runner's step advances it. The closures a factory stores in the state do the
 * work: capture reads the start value, apply writes the value for an eased progress. A Tween
 * handle points at the same state, so its setters act on a tween already in the runner, and an
 * empty handle ignores them. Finishing, cancelling and losing the owner all set one finished flag,
 * by which the runner skips and later drops the state.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/safe_call.h"
#include "engine/ui/canvas_group.h"

namespace engine {

// ---- handles ----

Tween& Tween::SetEase(Ease ease) {
    if (state_)
        state_->ease = ease;
    return *this;
}

// The delay counts from the tween's creation, not from this call; a negative one becomes 0.
Tween& Tween::SetDelay(double seconds) {
    if (state_)
        state_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetRealtime(bool realtime) {
    // A started tween keeps its clock. Before the start, a tween created at game time 5.0 and
    // switched at 5.2, with the real clock at 40.0, gets the creation time 39.8.
    if (state_ && !state_->started && state_->realtime != realtime) {
        TweenRunner& runner = Engine::Current().tweens();
        // Re-base the start on the other clock, keeping the time already waited.
        double waited = runner.Now(state_->realtime) - state_->createdAt;
        state_->realtime = realtime;
        state_->createdAt = runner.Now(realtime) - waited;
    }
    return *this;
}

// A later call replaces the earlier callback, and one set after the tween has finished is not run.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_)
        state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Cancel() {
    // A handle can outlive the engine, and then there is no runner to ask.
    if (state_ && Engine::HasCurrent())
        Engine::Current().tweens().Cancel(state_->id);
}

// True during the delay as well, and false as soon as a cancel has marked the state.
bool Tween::IsRunning() const {
    return state_ && !state_->finished;
}

// ---- runner ----

std::shared_ptr<detail::TweenState> TweenRunner::Add(GameObject* owner, double duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->id = nextId_++;
    state->owner = owner;
    // Without an owner the tween runs until it finishes, is cancelled or the runner is cleared.
    if (owner)
        state->ownerAlive = owner->WeakSelf();
    state->duration = std::max(0.0, duration);
    state->createdAt = gameTime_;  // re-based by SetRealtime for real-time tweens
    tweens_.push_back(state);
    return state;
}

void TweenRunner::Step() {
    size_t count = tweens_.size();  // tweens made by callbacks wait for the next step
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state alive while a callback adds tweens, which may
        // reallocate the vector.
        std::shared_ptr<detail::TweenState> t = tweens_[i];
        if (t->finished)
            continue;
        // A tween whose owner is gone ends with neither a last write nor its completion callback.
        // The weak handle is tested first because the raw pointer may dangle.
        if (t->owner && (t->ownerAlive.expired() || t->owner->IsDestroyed())) {
            t->finished = true;
            continue;
        }
        // Created at 10.0 with a delay of 0.5 and a duration of 2, a tween has elapsed 1.0 at time
        // 11.5, so its progress is 0.5.
        double elapsed = Now(t->realtime) - t->createdAt - t->delay;
        if (elapsed < -kTimeEpsilon)
            continue;
        // The start value is read once the delay is over, so the tween sets off from where the
        // target is then, not from where it was at creation.
        if (!t->started) {
            t->started = true;
            if (t->capture)
                SafeCall("tween start", t->capture);
        }
        // A duration of 0 is done in its first step, which also keeps it out of the division
        // below. The last step uses exactly 1 whatever the ease, so rounding cannot leave the
        // value short of its target.
        bool done = t->duration <= 0 || elapsed + kTimeEpsilon >= t->duration;
        float progress = done ? 1.0f : static_cast<float>(std::max(0.0, elapsed) / t->duration);
        float eased = done ? 1.0f : Evaluate(t->ease, progress);
        if (t->apply)
            SafeCall("tween step", [&] { t->apply(eased, done); });
        // The apply call may have cancelled this very tween, and then completion is not reported.
        // The flag is set before the callback so that IsRunning is already false inside it.
        if (done && !t->finished) {
            t->finished = true;
            if (t->onComplete)
                SafeCall("tween completion", t->onComplete);
        }
    }
    // Erasing waits for the end of the loop, as it would shift the entries still to be visited.
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

// Only marks the tweens: the value stays where the last step left it, onComplete does not run, and
// the next step drops the entries. A null owner matches the tweens made without one.
void TweenRunner::Cancel(const GameObject* owner) {
    for (auto& t : tweens_) {
        if (t->owner == owner)
            t->finished = true;
    }
}

void TweenRunner::Cancel(uint64_t id) {
    for (auto& t : tweens_) {
        if (t->id == id)
            t->finished = true;
    }
}

void TweenRunner::Clear() {
    // Handles may still hold these states, so they are marked before the list lets go of them.
    for (auto& t : tweens_)
        t->finished = true;
    tweens_.clear();
}

// Cancelled tweens stay in the list until the next step, so the list's size would count too many.
size_t TweenRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

size_t TweenRunner::CountOf(const GameObject* owner) const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->finished && t->owner == owner;
    }));
}

// ---- factories ----

namespace Tweens {
namespace {

// Binds typed data to the untyped state. Both closures share the data with the returned handle, so
// an onUpdate set on it after creation is still found at each step. Without a reader there is no
// capture, and the given start value stands.
template <typename T>
TweenOf<T> Make(GameObject* owner, std::shared_ptr<typename TweenOf<T>::Data> data,
                double duration) {
    auto state = Engine::Current().tweens().Add(owner, duration);
    if (data->read) {
        state->capture = [data] { data->from = data->read(); };
    }
    state->apply = [data](float eased, bool done) {
        // The last value is the target itself, not a Lerp result that could be off by rounding.
        T value = done ? data->to : Lerp(data->from, data->to, eased);
        if (data->write)
            data->write(value);
        if (data->onUpdate)
            data->onUpdate(value);
    };
    return TweenOf<T>(state, data);
}

template <typename T>
TweenOf<T> MakeValue(GameObject* owner, T from, T to, double duration) {
    auto data = std::make_shared<typename TweenOf<T>::Data>();
    data->from = from;
    data->to = to;
    return Make<T>(owner, data, duration);
}

}  // namespace

TweenOf<float> Value(GameObject* owner, float from, float to, double duration) {
    return MakeValue(owner, from, to, duration);
}
TweenOf<Vector2> Value(GameObject* owner, Vector2 from, Vector2 to, double duration) {
    return MakeValue(owner, from, to, duration);
}
TweenOf<Vector3> Value(GameObject* owner, Vector3 from, Vector3 to, double duration) {
    return MakeValue(owner, from, to, duration);
}
TweenOf<Color> Value(GameObject* owner, Color from, Color to, double duration) {
    return MakeValue(owner, from, to, duration);
}

template <typename T>
TweenOf<T> Property(GameObject* owner, std::function<T()> read, std::function<void(const T&)> write,
                    T to, double duration) {
    auto data = std::make_shared<typename TweenOf<T>::Data>();
    data->read = std::move(read);
    data->write = std::move(write);
    data->to = to;
    // This early read is replaced by the capture when the tween starts. It remains the start value
    // if the reader throws then, since SafeCall logs that and the tween goes on.
    if (data->read)
        data->from = data->read();
    return Make<T>(owner, data, duration);
}

// The template body is visible only in this source file, so each value type that other files use
// needs an instantiation here.
template TweenOf<float> Property(GameObject*, std::function<float()>,
                                 std::function<void(const float&)>, float, double);
template TweenOf<Vector2> Property(GameObject*, std::function<Vector2()>,
                                   std::function<void(const Vector2&)>, Vector2, double);
template TweenOf<Vector3> Property(GameObject*, std::function<Vector3()>,
                                   std::function<void(const Vector3&)>, Vector3, double);
template TweenOf<Color> Property(GameObject*, std::function<Color()>,
                                 std::function<void(const Color&)>, Color, double);

// The group is checked through the Ref at each read and write, since it can go away while its
// object, the tween's owner, lives on. A null group gives a tween that runs its time and writes
// nothing.
TweenOf<float> Alpha(CanvasGroup* group, float to, double duration) {
    Ref<CanvasGroup> ref(group);
    return Property<float>(
        group ? group->gameObject() : nullptr, [ref] { return ref ? ref->alpha : 0.0f; },
        [ref](const float& a) {
            if (ref)
                ref->alpha = a;
        },
        to, duration);
}

TweenOf<Vector2> AnchoredPosition(GameObject* object, Vector2 to, double duration) {
    Ref<GameObject> ref(object);
    return Property<Vector2>(
        object, [ref] { return ref ? ref->rectTransform().anchoredPosition : Vector2{}; },
        [ref](const Vector2& p) {
            if (ref)
                ref->rectTransform().anchoredPosition = p;
        },
        to, duration);
}

TweenOf<Vector3> LocalPosition(GameObject* object, Vector3 to, double duration) {
    Ref<GameObject> ref(object);
    return Property<Vector3>(
        object, [ref] { return ref ? ref->transform().localPosition : Vector3{}; },
        [ref](const Vector3& p) {
            if (ref)
                ref->transform().localPosition = p;
        },
        to, duration);
}

TweenOf<Vector3> LocalScale(GameObject* object, Vector3 to, double duration) {
    Ref<GameObject> ref(object);
    return Property<Vector3>(
        object, [ref] { return ref ? ref->transform().localScale : Vector3::One(); },
        [ref](const Vector3& s) {
            if (ref)
                ref->transform().localScale = s;
        },
        to, duration);
}

// No Ref guards these callbacks, so what they use must stay valid until the tween ends.
TweenOf<Color> ColorOf(GameObject* owner, std::function<Color()> read,
                       std::function<void(const Color&)> write, Color to, double duration) {
    return Property<Color>(owner, std::move(read), std::move(write), to, duration);
}

namespace {

// A fixed pseudo-random sequence per tween, so shakes are the same on every run.
float Noise(uint64_t seed, int step, int axis) {
    uint64_t x = seed * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(step) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(axis) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    // The remainder lies in 0..20000, so 5000 gives -0.5 and 20000 gives 1.
    return static_cast<float>(x % 20001) / 10000.0f - 1.0f;  // -1..1
}

// Offsets the object around the value it had when the shake started, with offsets that shrink to
// nothing. V must consist of floats only, beginning with x, because the loop below walks it as a
// float array.
template <typename V, typename Read, typename Write>
Tween Shake(GameObject* object, double duration, V strength, int vibrato, Read read, Write write) {
    auto state = Engine::Current().tweens().Add(object, duration);
    auto base = std::make_shared<V>();
    Ref<GameObject> ref(object);
    uint64_t seed = state->id;
    state->capture = [ref, base, read] {
        if (ref)
            *base = read(*ref);
    };
    state->apply = [ref, base, strength, vibrato, duration, seed, write](float progress,
                                                                         bool done) {
        if (!ref)
            return;
        if (done) {
            // Puts the start value back exactly. A cancelled shake does not get here and leaves
            // the object at its last offset.
            write(*ref, *base);
            return;
        }
        // The noise changes vibrato times per second of progress: with a duration of 2 and a
        // vibrato of 10, progress 0.5 gives step 10 and a fade of 0.5. Within one step the offset
        // keeps its direction and only fades.
        int step = static_cast<int>(progress * duration * std::max(1, vibrato));
        float fade = 1.0f - progress;
        V offset = strength;
        float* parts = &offset.x;
        for (size_t axis = 0; axis < sizeof(V) / sizeof(float); ++axis) {
            parts[axis] *= Noise(seed, step, static_cast<int>(axis)) * fade;
        }
        write(*ref, *base + offset);
    };
    return Tween(state);
}

}  // namespace

Tween ShakePosition(GameObject* object, double duration, Vector2 strength, int vibrato) {
    return Shake(
        object, duration, strength, vibrato,
        [](GameObject& o) { return o.rectTransform().anchoredPosition; },
        [](GameObject& o, Vector2 p) { o.rectTransform().anchoredPosition = p; });
}

Tween ShakeScale(GameObject* object, double duration, Vector3 strength, int vibrato) {
    return Shake(
        object, duration, strength, vibrato, [](GameObject& o) { return o.transform().localScale; },
        [](GameObject& o, Vector3 s) { o.transform().localScale = s; });
}

void Cancel(const GameObject* object) {
    Engine::Current().tweens().Cancel(object);
}

// Tweens still waiting out their delay count too.
bool IsTweening(const GameObject* object) {
    return Engine::Current().tweens().CountOf(object) > 0;
}

}  // namespace Tweens
}  // namespace engine
