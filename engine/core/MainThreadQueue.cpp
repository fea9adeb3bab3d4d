/*
 * Collects actions under a lock and runs them in swapped-out batches.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Enqueue(Action action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(mutex_);
        // Running the batch outside the lock lets an action call Enqueue without deadlocking on
        // the mutex.
        batch.swap(actions_);
    }
    for (auto& action : batch) action();
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace engine
