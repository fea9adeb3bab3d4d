#pragma once
// Lets worker threads hand actions to the main thread of a scene that may be gone by the time they call:
// the owner closes it when it is destroyed, and from then on every action is dropped, also those posted
// earlier that the main-thread queue has not run yet.

#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class MainThreadHandOff {
  public:
    explicit MainThreadHandOff(MainThreadQueue& queue);
    MainThreadHandOff(const MainThreadHandOff&) = delete;
    MainThreadHandOff& operator=(const MainThreadHandOff&) = delete;

    // For owners that share it with the worker's callbacks.
    static std::shared_ptr<MainThreadHandOff> Create(MainThreadQueue& queue) {
        return std::make_shared<MainThreadHandOff>(queue);
    }

    // Queues action for the next drain of the main-thread queue; it runs only if the hand-off is still
    // open then. Any thread.
    void Post(std::function<void()> action);
    // Main thread (where the queue is drained), when the owner goes.
    void Close();

  private:
    std::mutex mutex_;
    MainThreadQueue* queue_;
    // Checked by the queued actions, which may run after this object is gone.
    std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace engine
