#pragma once
// The string-keyed event bus (one SharedSignal per event name): listeners join an event name with a
// callback of none, one or two typed arguments; a broadcast calls every listener of that name whose
// argument types match. The listener table is locked, and joining or leaving during a
// delivery is safe: a listener that leaves is not called again, one that joins is
// called from the next broadcast on. A listener may name an owner component; it is
// dropped once that component is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

class Component;

class EventBus {
  public:
    using ListenerId = uint64_t;

    static ListenerId AddListener(const std::string& event, std::function<void()> callback,
                                  const Component* owner = nullptr) {
        return Add(event, typeid(void()),
                   std::make_shared<std::function<void()>>(std::move(callback)), owner);
    }
    template <typename A>
    static ListenerId AddListener(const std::string& event, std::function<void(A)> callback,
                                  const Component* owner = nullptr) {
        return Add(event, typeid(void(A)),
                   std::make_shared<std::function<void(A)>>(std::move(callback)), owner);
    }
    template <typename A, typename B>
    static ListenerId AddListener(const std::string& event, std::function<void(A, B)> callback,
                                  const Component* owner = nullptr) {
        return Add(event, typeid(void(A, B)),
                   std::make_shared<std::function<void(A, B)>>(std::move(callback)), owner);
    }
    static void RemoveListener(ListenerId id);

    static void Broadcast(const std::string& event) {
        Deliver(event, typeid(void()),
                [](const void* fn) { (*static_cast<const std::function<void()>*>(fn))(); });
    }
    template <typename A>
    static void Broadcast(const std::string& event, A a) {
        Deliver(event, typeid(void(A)),
                [&](const void* fn) { (*static_cast<const std::function<void(A)>*>(fn))(a); });
    }
    template <typename A, typename B>
    static void Broadcast(const std::string& event, A a, B b) {
        Deliver(event, typeid(void(A, B)), [&](const void* fn) {
            (*static_cast<const std::function<void(A, B)>*>(fn))(a, b);
        });
    }

    static size_t ListenerCount(const std::string& event);
    static void Clear();

  private:
    static ListenerId Add(const std::string& event, std::type_index signature,
                          std::shared_ptr<const void> callback, const Component* owner);
    static void Deliver(const std::string& event, std::type_index signature,
                        const std::function<void(const void*)>& call);
};

// Leaves the event bus when reset or destroyed; a component keeps one per event it
// joins.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(EventBus::ListenerId id) : id_(id) {}
    Subscription(Subscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (id_)
            EventBus::RemoveListener(id_);
        id_ = 0;
    }
    bool active() const { return id_ != 0; }

  private:
    EventBus::ListenerId id_ = 0;
};

}  // namespace engine
