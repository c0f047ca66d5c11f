/*
 * Keeps listeners by event name in one process-wide table behind a mutex and calls them with
 * type-erased arguments. Deliver copies the event's list under the lock and calls after releasing
 * it, so a callback may add, remove or broadcast without a deadlock. The copies share each
 * listener's alive flag with the table, which is how a removal reaches a delivery already under
 * way. The table's two maps must change together, since removal by id finds the event through the
 * second one.
 */
#include "engine/event_bus.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/safe_call.h"
#include "engine/scene.h"

namespace engine {
namespace {

// The callback has lost its type, and the signature records which arguments it takes. The owner
// pointer may dangle, so it is followed only after ownerAlive has been checked.
struct Listener {
    EventBus::ListenerId id;
    std::type_index signature;
    std::shared_ptr<const void> callback;
    const Component* owner;
    std::weak_ptr<const void> ownerAlive;
    // Cleared when it leaves (on any thread), seen by deliveries under way.
    std::shared_ptr<std::atomic<bool>> alive;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<Listener>> byEvent;
    std::unordered_map<EventBus::ListenerId, std::string> eventOf;
    // Ids are not reused, not even after Clear, so a stale id can't remove a newer listener.
    EventBus::ListenerId nextId = 1;
};

Table& TheTable() {
    static Table table;
    return table;
}

bool OwnerGone(const Listener& l) {
    // The expiry test must come first, as IsDestroyed reads the owner. A listener without an owner
    // is never gone by this test.
    return l.owner && (l.ownerAlive.expired() || l.owner->IsDestroyed());
}

}  // namespace

EventBus::ListenerId EventBus::Add(const std::string& event, std::type_index signature,
                                   std::shared_ptr<const void> callback, const Component* owner) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    ListenerId id = t.nextId++;
    Listener l{id,
               signature,
               std::move(callback),
               owner,
               owner ? owner->WeakSelf() : std::weak_ptr<const void>{},
               std::make_shared<std::atomic<bool>>(true)};
    t.byEvent[event].push_back(std::move(l));
    t.eventOf[id] = event;
    return id;
}

void EventBus::RemoveListener(ListenerId id) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.eventOf.find(id);
    // Ids that are unknown, already removed or dropped with their owner end here without effect.
    if (it == t.eventOf.end())
        return;
    auto& list = t.byEvent[it->second];
    for (auto& l : list) {
        // The flag is cleared before the erase, while the entry can still be reached; afterwards
        // only the snapshots hold it.
        if (l.id == id)
            *l.alive = false;
    }
    std::erase_if(list, [&](const Listener& l) { return l.id == id; });
    t.eventOf.erase(it);
}

void EventBus::Deliver(const std::string& event, std::type_index signature,
                       const std::function<void(const void*)>& call) {
    std::vector<Listener> snapshot;
    {
        Table& t = TheTable();
        std::lock_guard lock(t.mutex);
        auto it = t.byEvent.find(event);
        if (it == t.byEvent.end())
            return;
        // Listeners whose owner has been destroyed leave now.
        std::erase_if(it->second, [&](const Listener& l) {
            if (!OwnerGone(l))
                return false;
            *l.alive = false;
            t.eventOf.erase(l.id);
            return true;
        });
        // A listener added by a callback during this delivery isn't in the copy and first hears
        // the next broadcast.
        snapshot = it->second;
    }
    for (const Listener& l : snapshot) {
        // Checked again before each call, because an earlier callback may have changed things: if
        // the first listener removes the second, the second is still in the copy but is skipped.
        if (!*l.alive || OwnerGone(l))
            continue;
        // Nothing else guards the untyped callback pointer, so a mismatch is logged and skipped,
        // and the remaining listeners are still called.
        if (l.signature != signature) {
            Log::Error("event " + event +
                       " broadcast with other argument types than its listener takes");
            continue;
        }
        SafeCall("event " + event, [&] { call(l.callback.get()); });
    }
}

size_t EventBus::ListenerCount(const std::string& event) {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.byEvent.find(event);
    if (it == t.byEvent.end())
        return 0;
    size_t n = 0;
    // Listeners with a gone owner stay in the list until the next Deliver, so they are left out of
    // the count here.
    for (const auto& l : it->second)
        n += OwnerGone(l) ? 0 : 1;
    return n;
}

void EventBus::Clear() {
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (auto& [name, list] : t.byEvent) {
        for (auto& l : list)
            *l.alive = false;
    }
    t.byEvent.clear();
    t.eventOf.clear();
}

}  // namespace engine
