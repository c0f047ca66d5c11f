#pragma once
// A weak reference to a scene object or component (anything with WeakSelf and
// IsDestroyed): it reads as null once its target is gone, never dangles.

#include <cstddef>
#include <memory>

namespace engine {

// A weak reference to a scene object or component: reads as null once the target
// has been destroyed (or its destruction has been asked for), never dangles.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            weak_ = target->WeakSelf();
        } else {
            weak_.reset();
        }
    }
    T* get() const {
        if (!ptr_ || weak_.expired() || ptr_->IsDestroyed())
            return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> weak_;
};

}  // namespace engine
