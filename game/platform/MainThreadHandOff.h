#pragma once
// Lets SDK worker threads hand actions to the main thread of a scene that may be gone by the time they
// call: the owner closes it when it is destroyed, and later actions are dropped.

#include "engine/core/MainThreadQueue.h"

#include <functional>
#include <memory>
#include <mutex>

namespace game {

class MainThreadHandOff {
  public:
    explicit MainThreadHandOff(engine::MainThreadQueue& queue) : queue_(&queue) {}

    static std::shared_ptr<MainThreadHandOff> Create(engine::MainThreadQueue& queue) {
        return std::make_shared<MainThreadHandOff>(queue);
    }

    // Queues action for the next drain of the main-thread queue; dropped once closed. Any thread.
    void Post(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        if (queue_) queue_->Enqueue(std::move(action));
    }
    // Main thread, when the owner goes.
    void Close() {
        std::lock_guard lock(mutex_);
        queue_ = nullptr;
    }

  private:
    std::mutex mutex_;
    engine::MainThreadQueue* queue_;
};

}  // namespace game
