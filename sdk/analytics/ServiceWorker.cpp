/*
 * Runs posted tasks one at a time on a single thread, ordered by due time. With the steady clock
 * the loop sleeps until the next task is due. With the driven clock it runs tasks only while
 * pumping_ is set, and the thread that set it waits on idle_ until the loop finds nothing more
 * due. The mutex is released around each task, so tasks can post further ones.
 */
#include "sdk/analytics/ServiceWorker.h"

#include <algorithm>
#include <cmath>

namespace sdk {

ServiceWorker::ServiceWorker(bool drivenClock)
    : driven_(drivenClock), start_(std::chrono::steady_clock::now()) {
    thread_ = std::thread([this] { Loop(); });
}

void ServiceWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    // A repeated Stop finds the thread no longer joinable and skips the join.
    if (thread_.joinable()) thread_.join();
}

double ServiceWorker::NowLocked() const {
    if (driven_) return drivenNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double ServiceWorker::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

std::size_t ServiceWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void ServiceWorker::Post(double delaySeconds, Task task) {
    // The negated comparison also catches NaN; negative, NaN and infinite delays become 0.
    if (!(delaySeconds >= 0.0) || !std::isfinite(delaySeconds)) delaySeconds = 0.0;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        tasks_.push_back(Entry{NowLocked() + delaySeconds, nextOrder_++, std::move(task)});
    }
    wake_.notify_all();
}

bool ServiceWorker::HasDueLocked() const {
    const double now = NowLocked();
    return std::any_of(tasks_.begin(), tasks_.end(), [now](const Entry& e) { return e.due <= now; });
}

void ServiceWorker::AdvanceTime(double nowSeconds) {
    if (!driven_) return;
    std::unique_lock lock(mutex_);
    // An earlier time leaves the clock where it is, but tasks already due are still run below.
    if (nowSeconds > drivenNow_) drivenNow_ = nowSeconds;
    if (!HasDueLocked()) return;  // the common frame: nothing to hand over, no wake-up
    pumping_ = true;
    wake_.notify_all();
    idle_.wait(lock, [&] { return stop_ || !pumping_; });
}

bool ServiceWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (driven_) {
        if (!HasDueLocked()) return true;
        pumping_ = true;
        wake_.notify_all();
        // On a timeout pumping_ stays set, so the worker carries on with the due tasks after this
        // returns false.
        return idle_.wait_until(lock, deadline, [&] { return stop_ || !pumping_; });
    }
    // Tasks due in the future do not count, so this can return true while Pending() is above 0.
    return idle_.wait_until(lock, deadline, [&] { return stop_ || (!running_ && !HasDueLocked()); });
}

void ServiceWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const bool mayRun = !driven_ || pumping_;
        // The earliest due task, ties in posting order.
        auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        // After an advance to 5.0, tasks due at 4.0 and 4.5 run in that order, and one due at 6.0
        // stays queued.
        if (mayRun && next != tasks_.end() && next->due <= NowLocked()) {
            // Moved out and erased before unlocking, because a Post during the run may reallocate
            // tasks_ and invalidate next.
            Task task = std::move(next->task);
            tasks_.erase(next);
            running_ = true;
            lock.unlock();
            task();
            task = nullptr;  // its captures go before the next wait
            lock.lock();
            running_ = false;
            // Searches afresh, so a task just posted with delay 0 still runs within the same
            // advance.
            continue;
        }
        // Nothing is due any more, so the thread waiting in AdvanceTime or WaitIdle can be
        // released.
        if (pumping_) {
            pumping_ = false;
            idle_.notify_all();
        } else if (!driven_) {
            idle_.notify_all();
        }
        if (!driven_ && next != tasks_.end()) {
            const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(next->due));
            wake_.wait_until(lock, due);
        } else {
            // Driven time moves only through AdvanceTime, so no timeout is needed; a notification
            // wakes the loop, which checks again.
            wake_.wait(lock);
        }
    }
}

}  // namespace sdk
