#pragma once
// Delayed calls by name: a component's handler called after a number of seconds of
// game time. A call is addressed through a weak handle: when its component has been
// destroyed it is dropped; switched-off objects still get theirs.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class InvokeScheduler {
  public:
    void Schedule(Component* target, const std::string& name, double dueTime);
    void Cancel(const Component* target, const std::string& name);
    void Cancel(const Component* target);
    bool IsPending(const Component* target, const std::string& name) const;
    // Runs every call due at `now`, earliest first (ties in the order they were
    // scheduled); calls scheduled meanwhile wait for the next run.
    void RunDue(double now);
    size_t Count() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

  private:
    struct Call {
        double due;
        uint64_t sequence;
        const Component* target;
        std::weak_ptr<const void> alive;
        std::string name;
    };
    std::vector<Call> calls_;  // kept sorted by (due, sequence)
    uint64_t sequence_ = 0;
};

}  // namespace engine
