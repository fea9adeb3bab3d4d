#pragma once
// A test component that starts routines on request and records when each one resumed, so automation
// scripts can watch every kind of wait and the silent end of a routine whose object is deactivated.

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AutomationRegistry;
}

namespace engine::test {

class RoutineProbe : public engine::Component {
  public:
    struct Record {
        int id = 0;
        std::string kind;
        double argument = 0.0;
        std::int64_t startFrame = 0;
        double startScaled = 0.0;
        double startReal = 0.0;
        std::string status = "waiting";  // "waiting", "done" or "ended" (stopped before it finished)
        std::int64_t endFrame = -1;
        double endScaled = 0.0;
        double endReal = 0.0;
    };

    // Starts a routine of the given kind: "seconds", "realtime", "next_frame", "end_of_frame", "frames",
    // "until" (waits for SetFlag(true)) or "async" (waits for ResolveAsync). Returns its id, 0 if unknown.
    int Begin(const std::string& kind, double argument);
    void SetFlag(bool value) { flag_ = value; }
    // Sets the pending async results from a worker thread, as an outside SDK would.
    void ResolveAsync(int value);
    const std::vector<std::shared_ptr<Record>>& records() const { return records_; }

  private:
    engine::Routine Run(std::shared_ptr<Record> record);

    std::vector<std::shared_ptr<Record>> records_;
    std::vector<engine::AsyncResult<int>> pending_;
    bool flag_ = false;
};

// Counts fixed steps, so a script can see that time scale 0 stops them.
class FixedStepCounter : public engine::Component {
  public:
    void FixedUpdate() override { ++steps; }
    std::int64_t steps = 0;
};

// Adds the probe objects ("Probe", "Demo") and their verbs and state section.
void AddRoutineProbe(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace engine::test
