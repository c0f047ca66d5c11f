/*
 * Keeps one process-wide, mutex-guarded table that maps each event name to a shared signal, and
 * each bus id to a signal and a local id in it. Add wraps a type-erased callback in a listener
 * that compares argument types before it lets the broadcast cast and call it. Deliver looks the
 * signal up under the lock but invokes it after unlocking, so listeners can call back into the
 * bus.
 */
#include "engine/core/event_bus.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/signal.h"

namespace engine {
namespace {

// One broadcast as its listeners see it: the argument types it was made with and the
// call that hands the arguments to a callback of those types.
struct Delivery {
    const std::string& event;
    std::type_index signature;
    const std::function<void(const void*)>& call;
};
using EventSignal = SharedSignal<const Delivery&>;

struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<EventSignal>> byEvent;
    // A bus id: the event's signal and the listener's id in it.
    std::unordered_map<EventBus::ListenerId, std::pair<std::shared_ptr<EventSignal>, uint64_t>>
        joins;
    // Starts at 1 because Subscription takes 0 to mean that it holds nothing.
    EventBus::ListenerId nextId = 1;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

EventBus::ListenerId EventBus::Add(const std::string& event, std::type_index signature,
                                   std::shared_ptr<const void> callback, const Component* owner) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto& signal = t.byEvent[event];
    if (!signal)
        signal = std::make_shared<EventSignal>("event " + event);
    const uint64_t local = signal->AddListener(
        [signature, callback = std::move(callback)](const Delivery& d) {
            // Types must match exactly, with no conversion: a listener for void(float) is not
            // called by Broadcast(event, 1), which delivers void(int). The cast inside d.call
            // relies on this check.
            if (d.signature != signature) {
                Log::Error("event " + d.event +
                           " broadcast with other argument types than its listener takes");
                return;
            }
            d.call(callback.get());
        },
        owner);
    const ListenerId id = t.nextId++;
    t.joins[id] = {signal, local};
    return id;
}

void EventBus::RemoveListener(ListenerId id) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.joins.find(id);
    if (it == t.joins.end())
        return;
    it->second.first->RemoveListener(it->second.second);
    t.joins.erase(it);
}

void EventBus::Deliver(const std::string& event, std::type_index signature,
                       const std::function<void(const void*)>& call) {
    // Holding a reference keeps the signal alive if a listener calls Clear during the broadcast.
    std::shared_ptr<EventSignal> signal;
    {
        Table& t = TheTable();
        std::lock_guard lock(t.mutex);
        auto it = t.byEvent.find(event);
        if (it == t.byEvent.end())
            return;
        signal = it->second;
    }
    signal->Invoke(Delivery{event, signature, call});
}

size_t EventBus::ListenerCount(const std::string& event) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byEvent.find(event);
    return it == t.byEvent.end() ? 0 : it->second->ListenerCount();
}

void EventBus::Clear() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (auto& [name, signal] : t.byEvent)
        signal->RemoveAllListeners();
    t.byEvent.clear();
    // nextId keeps counting, so an id from before the clear cannot remove a listener added later.
    t.joins.clear();
}

}  // namespace engine
