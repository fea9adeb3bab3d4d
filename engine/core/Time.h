#pragma once
// Frame time of a scene: scaled and real deltas, the time scale, the fixed physics step and frame count.
// The time scale scales frame time and fixed steps; real time goes on whatever it is.

#include <cstdint>

namespace engine {

class Time {
  public:
    // Seconds of scaled time since the previous frame; inside a fixed step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Seconds of real time since the previous frame, unaffected by the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the scene started; inside a fixed step, the time of that step.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    // Real seconds since the scene started.
    double realtimeSinceStartup() const { return realtime_; }
    double fixedTime() const { return fixedTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Frames begun so far; the first frame is frame 1.
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // 0 stops scaled time and fixed steps; negative values are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    // Seconds per fixed step; 0 or less is ignored.
    void SetFixedDeltaTime(float seconds) {
        if (seconds > 0.0f) fixedDeltaTime_ = seconds;
    }
    // Scaled frame time is capped so a long stall does not become a burst of catch-up steps; a cap of
    // 0 or less is ignored.
    void SetMaximumDeltaTime(float seconds) {
        if (seconds > 0.0f) maximumDeltaTime_ = seconds;
    }
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaxFixedStepsPerFrame(int steps) { maxFixedStepsPerFrame_ = steps > 0 ? steps : 1; }
    int maxFixedStepsPerFrame() const { return maxFixedStepsPerFrame_; }

    // Frame loop only: the real clock reading the first frame is measured from.
    void SetOrigin(double realNow) {
        lastRealNow_ = realNow;
        realtime_ = realNow;
    }
    // Frame loop only: starts a frame whose real clock reads realNow seconds. A still frame (the game is
    // covered) takes real time only: scaled time and the fixed-step accumulator stay where they were.
    void BeginFrame(double realNow, bool still = false);
    // Frame loop only: how many fixed steps are due this frame; consumes them from the accumulator.
    int TakeFixedSteps();
    // Frame loop only: brackets one fixed step.
    void BeginFixedStep();
    void EndFixedStep();

  private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1.0f;
    int maxFixedStepsPerFrame_ = 8;
    double time_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    double lastRealNow_ = -1.0;
    double accumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
