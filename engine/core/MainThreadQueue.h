#pragma once
// A thread-safe FIFO of parameterless actions that the scene drains on the main thread once per frame.
// Outside SDK threads hand their work to the game through it.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    using Action = std::function<void()>;

    // Appends an action; callable from any thread.
    void Enqueue(Action action);

    // Runs, in order, every action enqueued before this call; actions they enqueue run on the next drain.
    // Main thread only. Returns how many ran.
    std::size_t Drain();

    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Action> actions_;
};

}  // namespace engine
