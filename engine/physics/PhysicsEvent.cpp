/*
 * Keeps dispatched events in a bounded queue: Add evicts and counts the oldest entry when full,
 * and Take moves out the rest while the drop count runs on.
 */
#include "engine/physics/PhysicsEvent.h"

namespace engine {

void PhysicsEventLog::Add(PhysicsEvent event) {
    if (capacity_ == 0) {
        ++dropped_;
        return;
    }
    if (events_.size() >= capacity_) {
        events_.pop_front();
        ++dropped_;
    }
    events_.push_back(std::move(event));
}

std::vector<PhysicsEvent> PhysicsEventLog::Take() {
    std::vector<PhysicsEvent> out(std::make_move_iterator(events_.begin()),
                                  std::make_move_iterator(events_.end()));
    events_.clear();
    return out;
}

}  // namespace engine
