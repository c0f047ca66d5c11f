#pragma once
// A small fixed set of background threads that run submitted jobs in order of
// submission. Threads start with the first job and are joined by Shutdown (or when the
// pool is destroyed); nothing outlives the pool.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
  public:
    WorkerPool(std::string name, size_t threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Safe from any thread. A job that throws is logged; the pool goes on.
    void Submit(std::function<void()> job);
    // Runs every job already submitted, then joins the threads. A later Submit starts
    // them again.
    void Shutdown();
    // Jobs waiting or running.
    size_t Busy() const;
    const std::string& Name() const { return name_; }

    // The process-wide pools: worker tasks and parses (2 threads), and the dispatcher's
    // one background thread. (HTTP transfers have their own, see Http.)
    static WorkerPool& Shared();
    static WorkerPool& Background();
    // Shuts both down (the engine calls it when it stops, after Http::CancelAll).
    static void ShutdownAll();
    // Builds the log and the main-thread queue, so that a process-wide pool built after
    // this call is destroyed before them: jobs still finishing at exit may use both.
    static void KeepQueueAndLogAlive();

  private:
    void Run(uint64_t generation);

    const std::string name_;
    const size_t threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t running_ = 0;
    bool stopping_ = false;
    uint64_t generation_ = 0;  // of the current set of threads
};

}  // namespace engine
