/*
 * Wraps each posted action in a check of a shared flag, which Close clears.
 */
#include "engine/core/MainThreadHandOff.h"

#include <utility>

namespace engine {

MainThreadHandOff::MainThreadHandOff(MainThreadQueue& queue) : queue_(&queue) {}

void MainThreadHandOff::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (!queue_) return;
    queue_->Enqueue([open = open_, action = std::move(action)] {
        if (open->load(std::memory_order_acquire)) action();
    });
}

void MainThreadHandOff::Close() {
    // Shares Post's lock, so no Post touches the queue once Close has returned.
    std::lock_guard lock(mutex_);
    queue_ = nullptr;
    open_->store(false, std::memory_order_release);
}

}  // namespace engine
