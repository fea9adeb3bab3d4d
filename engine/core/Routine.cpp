/*
 * Turns each co_await in a routine into a wait record that the runner reads to decide when to
 * resume. The clock is reached through the promise's task, so that pointer must be set before the
 * body runs: the runner does it for a root, ChildAwaiter for a nested routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

const Time& TimeOf(const Routine::promise_type& p) {
    return p.task->runner->time();
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The parent becomes the innermost frame again and is resumed directly; a root returns to
        // the runner instead.
        p.task->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.task = promise->task;
    c.continuation = parent;
    promise->wait.kind = RoutineWait::Kind::Child;
    promise->task->current = child;
    return child;
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    const Time& t = TimeOf(*this);
    wait = {RoutineWait::Kind::ScaledTime, t.time() + w.seconds, t.frameCount() + 1, {}};
    return {this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSecondsRealtime w) {
    const Time& t = TimeOf(*this);
    wait = {RoutineWait::Kind::RealTime, t.realtimeSinceStartup() + w.seconds, t.frameCount() + 1, {}};
    return {this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {RoutineWait::Kind::Frame, 0.0, TimeOf(*this).frameCount() + 1, {}};
    return {this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    // The current frame, not the next, so a wait begun during Update ends in the same frame.
    wait = {RoutineWait::Kind::EndOfFrame, 0.0, TimeOf(*this).frameCount(), {}};
    return {this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitFrames w) {
    // At frame 10, 3 gives 13, while 0 or -2 gives 11.
    wait = {RoutineWait::Kind::Frame, 0.0, TimeOf(*this).frameCount() + (w.frames > 0 ? w.frames : 1), {}};
    return {this, false};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    // An empty or already true predicate continues without suspending.
    if (!w.predicate || w.predicate()) return {this, true};
    wait = {RoutineWait::Kind::Predicate, 0.0, TimeOf(*this).frameCount() + 1, std::move(w.predicate)};
    return {this, false};
}

}  // namespace engine
