#pragma once
// One event of the server client's static hubs: a list of callbacks that any part of the
// application may join or leave, raised with one value. Joining gives an id; leaving
// with that id removes exactly that join, so a callback joined twice runs twice until it
// leaves twice. The list is replaced whole (compare-and-swap) on every join and leave,
// so joining and leaving are safe from any thread and during a raise, which calls the
// list as it stood when the raise began. A callback that throws stops the raise and the
// error goes to the raiser.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Orvanta {

template <typename T>
class OV_Event {
  public:
    using Callback = std::function<void(const T&)>;
    using Id = std::uint64_t;

    Id Add(Callback callback) {
        const Id id = nextId_.fetch_add(1);
        Update([&](List& list) { list.emplace_back(id, callback); });
        return id;
    }
    bool Remove(Id id) {
        bool removed = false;
        Update([&](List& list) {
            removed = false;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->first == id) {
                    list.erase(it);
                    removed = true;
                    break;
                }
            }
        });
        return removed;
    }
    void Clear() { list_.store(std::make_shared<const List>()); }
    bool HasSubscribers() const { return !list_.load()->empty(); }
    size_t Count() const { return list_.load()->size(); }

    // Calls every callback with `value`; nothing when the list is empty.
    void Invoke(const T& value) const {
        std::shared_ptr<const List> snapshot = list_.load();
        for (const auto& entry : *snapshot)
            entry.second(value);
    }

  private:
    using List = std::vector<std::pair<Id, Callback>>;

    template <typename Change>
    void Update(Change change) {
        std::shared_ptr<const List> current = list_.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (list_.compare_exchange_weak(current, replacement))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    std::atomic<Id> nextId_{1};
};

}  // namespace Orvanta
