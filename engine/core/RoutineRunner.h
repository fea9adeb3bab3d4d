#pragma once
// Keeps the scene's started routines and resumes each when what it waits for has come.

#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Time;

struct RoutineTask {
    std::uint64_t id = 0;
    RoutineRunner* runner = nullptr;
    const Component* owner = nullptr;
    Routine::Handle root;     // owns the whole chain of frames: destroying it ends the routine
    Routine::Handle current;  // the innermost frame, whose wait decides when to resume
    bool running = false;
    bool stopRequested = false;
    bool done = false;
};

class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() { StopEverything(); }

    // Runs the routine at once up to its first wait; the owner must outlive it or stop it first.
    RoutineHandle Start(const Component* owner, Routine routine);
    // Ends a routine silently; a routine stopping itself ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // Frame loop: resumes routines whose wait has ended (after Update), then those waiting for the frame end.
    // While the scene is covered only the routines of components that run while covered (and those
    // without an owner) go on; the others wait, and resume once the cover is gone if their wait ended.
    void ResumeFrame(bool covered = false);
    void ResumeEndOfFrame(bool covered = false);

    // Routines still alive.
    std::size_t Count() const;
    const Time& time() const { return time_; }

  private:
    enum class Phase { Frame, EndOfFrame };
    void ResumePhase(Phase phase, bool covered);
    bool IsDue(const RoutineTask& task, Phase phase) const;
    void Resume(RoutineTask& task);
    void End(RoutineTask& task);
    void Collect();

    const Time& time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t lastId_ = 0;
    int iterating_ = 0;
};

}  // namespace engine
