#pragma once
// One event of the server client's static hubs: a list of callbacks that any part of the
// application may join or leave, from any thread, raised with one value. Joining gives
// an id; leaving with that id removes exactly that join, so a callback joined twice runs
// twice until it leaves twice. It follows the rules of engine::Signal: a callback that
// leaves is not called again, even by a raise under way; one that throws is logged and
// the raise goes on.

#include <cstdint>
#include <functional>

#include "engine/core/signal.h"

namespace Orvanta {

template <typename T>
class OV_Event {
  public:
    using Callback = std::function<void(const T&)>;
    using Id = std::uint64_t;

    Id Add(Callback callback) { return signal_.AddListener(std::move(callback)); }
    bool Remove(Id id) { return signal_.RemoveListener(id); }
    void Clear() { signal_.RemoveAllListeners(); }
    bool HasSubscribers() const { return signal_.ListenerCount() > 0; }
    size_t Count() const { return signal_.ListenerCount(); }

    // Calls every callback with `value`; nothing when the list is empty.
    void Invoke(const T& value) const { signal_.Invoke(value); }

  private:
    mutable engine::SharedSignal<const T&> signal_{"server client event"};
};

}  // namespace Orvanta
