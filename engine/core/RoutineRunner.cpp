/*
 * Keeps started routines as tasks and runs each from wait to wait. Starting one runs it to its
 * first wait; from then on the frame and end-of-frame passes test the innermost frame's wait and
 * resume the tasks that are due. A task that finishes or is stopped has its coroutine frames
 * destroyed and is marked done, but its entry stays in the list until a collection outside any
 * pass.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

RoutineHandle RoutineRunner::Start(const Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    // Ids start at 1, so the 0 returned for an empty routine matches no task in Stop.
    task->id = ++lastId_;
    task->runner = this;
    task->owner = owner;
    task->root = routine.Release();
    task->current = task->root;
    task->root.promise().task = task.get();
    // The task lives on the heap, so this reference survives tasks_ growing when the body starts
    // other routines.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return {ref.id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id && !task->done) {
            End(*task);
            return;
        }
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    // Index loop: ending a routine runs destructors that may start or stop other routines.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->owner == owner && !tasks_[i]->done) End(*tasks_[i]);
    }
    Collect();
}

void RoutineRunner::StopEverything() {
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (!tasks_[i]->done) End(*tasks_[i]);
    }
    Collect();
}

void RoutineRunner::ResumeFrame(bool covered) {
    ResumePhase(Phase::Frame, covered);
}
void RoutineRunner::ResumeEndOfFrame(bool covered) {
    ResumePhase(Phase::EndOfFrame, covered);
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->done; }));
}

void RoutineRunner::ResumePhase(Phase phase, bool covered) {
    // While this is above 0 Collect erases nothing, which keeps count and the indices valid when a
    // resumed routine stops others.
    ++iterating_;
    // Routines started during this pass already ran to their first wait: only the earlier ones are due.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks_[i];
        // done is tested first because End clears current, which IsDue dereferences.
        if (task.done || task.running || !IsDue(task, phase)) continue;
        if (covered && task.owner && !task.owner->gameObject().runsWhileCovered()) continue;
        Resume(task);
    }
    --iterating_;
    Collect();
}

bool RoutineRunner::IsDue(const RoutineTask& task, Phase phase) const {
    const RoutineWait& w = task.current.promise().wait;
    const std::int64_t frame = time_.frameCount();
    using K = RoutineWait::Kind;
    if (w.kind == K::EndOfFrame) return phase == Phase::EndOfFrame && frame >= w.frame;
    if (phase != Phase::Frame || frame < w.frame) return false;
    switch (w.kind) {
        case K::None:
            return true;
        // Waits are given in float seconds; a microsecond of slack keeps 0.1 + 0.1 + 0.1 from missing 0.3f.
        case K::ScaledTime:
            // With until at 2.5, a clock at 2.4999995 is due and one at 2.499998 is not.
            return time_.time() + 1e-6 >= w.until;
        case K::RealTime:
            return time_.realtimeSinceStartup() + 1e-6 >= w.until;
        case K::Frame:
            return true;
        case K::Predicate:
        case K::Async:
            return w.ready && w.ready();
        case K::Child:
        case K::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineRunner::Resume(RoutineTask& task) {
    task.running = true;
    task.current.resume();
    // Cleared before the calls to End below, which would otherwise only set stopRequested and
    // leave the frame alive.
    task.running = false;
    if (task.root.done()) {
        // The promise stores what the body threw and resume() returns normally, so the error must
        // be logged before End destroys the frame.
        if (auto error = task.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("a routine ended with an error: {}", e.what());
            } catch (...) {
                Log::Error("a routine ended with an unknown error");
            }
        }
        End(task);
    } else if (task.stopRequested) {
        End(task);
    }
}

void RoutineRunner::End(RoutineTask& task) {
    if (task.done) return;
    if (task.running) {
        // The routine asked to stop itself (or its owner was deactivated from inside it): end at its next
        // wait.
        task.stopRequested = true;
        return;
    }
    task.done = true;
    // Destroying the root also destroys awaited child frames, owned by awaiters inside it, so
    // current is merely cleared. With done already set, a destructor that stops this routine again
    // has no effect.
    auto root = std::exchange(task.root, {});
    task.current = {};
    if (root) root.destroy();
}

void RoutineRunner::Collect() {
    if (iterating_ > 0) return;
    std::erase_if(tasks_, [](const auto& t) { return t->done && !t->running; });
}

}  // namespace engine
