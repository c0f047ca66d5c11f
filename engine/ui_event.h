#pragma once
// An event of a UI control or a media player (a button's click, a toggle's change, a
// player's stop): listeners are called in the order they joined. A listener may name
// an owner component; it is dropped once that component is destroyed. A listener that
// throws is logged and the others still run.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/safe_call.h"
#include "engine/scene.h"

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Callback callback, const Component* owner = nullptr) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(callback), owner,
                              owner ? owner->WeakSelf() : std::weak_ptr<const void>()});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    // Calls every listener that was there when the call began (one that leaves during
    // the call is still called this time; one that joins is called from the next).
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return l.Gone(); });
        auto snapshot = listeners_;
        for (auto& listener : snapshot) {
            if (listener.Gone())
                continue;
            SafeCall("event listener", [&] { listener.callback(args...); });
        }
    }

  private:
    struct Listener {
        ListenerId id;
        Callback callback;
        const Component* owner;
        std::weak_ptr<const void> alive;
        bool Gone() const { return owner && (alive.expired() || owner->IsDestroyed()); }
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
