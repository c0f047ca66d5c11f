#pragma once
// A multicast callback list, the one rule for every event of the program (a control's
// click, a player's stop, a named bus event, a server-client hub): listeners are called
// in the order they joined; one that leaves (or whose owner component is destroyed) is
// not called again, even by a delivery under way; one that joins during a delivery is
// called from the next; one that throws is logged and the others still run. Signal is
// for the main thread; SharedSignal may be joined, left and raised from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/safe_call.h"

namespace engine {

class Component;

namespace signal_detail {

struct NoLock {
    void lock() {}
    void unlock() {}
};

// Whether the owner a listener named is gone (defined with Component).
bool OwnerGone(const Component* owner, const std::weak_ptr<const void>& alive);
std::weak_ptr<const void> OwnerAlive(const Component* owner);

}  // namespace signal_detail

template <typename Mutex, typename... Args>
class BasicSignal {
  public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    BasicSignal() = default;
    // `what` names the event in the log line of a listener that throws.
    explicit BasicSignal(std::string what) : what_(std::move(what)) {}
    BasicSignal(const BasicSignal&) = delete;
    BasicSignal& operator=(const BasicSignal&) = delete;

    // `owner`: the listener leaves once that component is destroyed.
    ListenerId AddListener(Callback callback, const Component* owner = nullptr) {
        auto slot = std::make_shared<Slot>();
        slot->callback = std::move(callback);
        slot->owner = owner;
        slot->ownerAlive = signal_detail::OwnerAlive(owner);
        std::lock_guard lock(mutex_);
        slot->id = nextId_++;
        slots_.push_back(slot);
        return slot->id;
    }
    // False when no listener has that id (it left already).
    bool RemoveListener(ListenerId id) {
        std::lock_guard lock(mutex_);
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        for (auto& slot : slots_)
            slot->alive = false;
        slots_.clear();
    }
    // The listeners still there (those of a destroyed owner do not count).
    size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const auto& slot : slots_)
            n += slot->Gone() ? 0 : 1;
        return n;
    }

    // Calls every listener that was there when the call began and is still there when
    // its turn comes.
    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Slot>> snapshot;
        {
            std::lock_guard lock(mutex_);
            std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) {
                if (!slot->Gone())
                    return false;
                slot->alive = false;
                return true;
            });
            if (slots_.empty())
                return;
            snapshot = slots_;
        }
        for (const auto& slot : snapshot) {
            if (!slot->alive || slot->Gone())
                continue;
            SafeCall(what_, [&] { slot->callback(args...); });
        }
    }

  private:
    struct Slot {
        ListenerId id = 0;
        Callback callback;
        const Component* owner = nullptr;
        std::weak_ptr<const void> ownerAlive;
        std::atomic<bool> alive{true};  // cleared when it leaves, on any thread
        bool Gone() const { return owner && signal_detail::OwnerGone(owner, ownerAlive); }
    };
    std::string what_ = "event listener";
    mutable Mutex mutex_;
    std::vector<std::shared_ptr<Slot>> slots_;
    ListenerId nextId_ = 1;
};

template <typename... Args>
using Signal = BasicSignal<signal_detail::NoLock, Args...>;
template <typename... Args>
using SharedSignal = BasicSignal<std::mutex, Args...>;

}  // namespace engine
