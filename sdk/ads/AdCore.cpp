/*
 * Registers an advert's handlers and runs them with one recursive mutex held. Registration and
 * delivery both test the closed flag under that mutex, and Close sets it there, so a handler is
 * either in place before the swap or refused. Most notifications go through Deliver; the reward
 * has its own path because it also runs the current show's callback.
 */
#include "sdk/ads/AdCore.h"

namespace sdk::ads::detail {

template <typename List, typename Handler>
HandlerId AdCore::Add(List& list, Handler handler) {
    std::lock_guard lock(mutex_);
    if (closed()) return 0;
    // One counter serves the lists together and starts at 1, so an id names one handler of this
    // advert and 0 can mean refused.
    list.Add(++nextId_, std::move(handler));
    return nextId_;
}

template <typename List, typename... Args>
void AdCore::Deliver(List& list, const Args&... args) {
    std::lock_guard lock(mutex_);
    if (!closed()) list.Call(args...);
}

HandlerId AdCore::AddLoaded(std::function<void()> handler) {
    return Add(loaded_, std::move(handler));
}

HandlerId AdCore::AddFailedToLoad(std::function<void(const LoadError&)> handler) {
    return Add(failedToLoad_, std::move(handler));
}

HandlerId AdCore::AddOpening(std::function<void()> handler) {
    return Add(opening_, std::move(handler));
}

HandlerId AdCore::AddClosed(std::function<void()> handler) {
    return Add(closedHandlers_, std::move(handler));
}

HandlerId AdCore::AddFailedToShow(std::function<void(const ShowError&)> handler) {
    return Add(failedToShow_, std::move(handler));
}

HandlerId AdCore::AddReward(std::function<void(const Reward&)> handler) {
    return Add(reward_, std::move(handler));
}

void AdCore::RemoveHandler(HandlerId id) {
    std::lock_guard lock(mutex_);
    // No two lists share an id, so the chain can stop at the first Remove that reports true.
    loaded_.Remove(id) || failedToLoad_.Remove(id) || opening_.Remove(id) || closedHandlers_.Remove(id) ||
        failedToShow_.Remove(id) || reward_.Remove(id);
}

void AdCore::RemoveLoadHandlers() {
    std::lock_guard lock(mutex_);
    loaded_.Clear();
    failedToLoad_.Clear();
}

void AdCore::SetShowReward(std::function<void(const Reward&)> callback) {
    std::lock_guard lock(mutex_);
    if (!closed()) showReward_ = std::move(callback);
}

bool AdCore::Close() {
    // The handlers may hold the app's objects: they go after the lock, but no delivery can reach them.
    HandlerList<> loaded, opening, closedHandlers;
    HandlerList<LoadError> failedToLoad;
    HandlerList<ShowError> failedToShow;
    HandlerList<Reward> reward;
    std::function<void(const Reward&)> showReward;
    // Declared after the lists and so destroyed before them: this lock is released first, then the
    // old handlers are destroyed.
    std::lock_guard lock(mutex_);
    // A second caller gets true from the exchange and leaves without touching the lists.
    if (closed_.exchange(true, std::memory_order_acq_rel)) return false;
    std::swap(loaded, loaded_);
    std::swap(failedToLoad, failedToLoad_);
    std::swap(opening, opening_);
    std::swap(closedHandlers, closedHandlers_);
    std::swap(failedToShow, failedToShow_);
    std::swap(reward, reward_);
    std::swap(showReward, showReward_);
    return true;
}

void AdCore::DeliverLoaded() {
    Deliver(loaded_);
}

void AdCore::DeliverFailedToLoad(const LoadError& error) {
    Deliver(failedToLoad_, error);
}

void AdCore::DeliverOpening() {
    Deliver(opening_);
}

void AdCore::DeliverClosed() {
    Deliver(closedHandlers_);
}

void AdCore::DeliverFailedToShow(const ShowError& error) {
    Deliver(failedToShow_, error);
}

void AdCore::DeliverReward(const Reward& reward) {
    std::lock_guard lock(mutex_);
    if (closed()) return;
    // A handler here may close the advert; Close then empties showReward_, so the test below skips
    // the callback.
    reward_.Call(reward);
    if (showReward_) {
        const auto callback = showReward_;  // it may replace itself by showing again
        callback(reward);
    }
}

}  // namespace sdk::ads::detail
