#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realNow, bool still) {
    ++frameCount_;
    const double realDelta = lastRealNow_ < 0.0 ? 0.0 : std::max(0.0, realNow - lastRealNow_);
    lastRealNow_ = realNow;
    realtime_ = realNow;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    const double scaled =
        still ? 0.0 : std::min(realDelta, static_cast<double>(maximumDeltaTime_)) * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;
    accumulator_ += scaled;
}

int Time::TakeFixedSteps() {
    // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (accumulator_ + kTolerance >= fixedDeltaTime_ && steps < maxFixedStepsPerFrame_) {
        accumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // Whatever is still owed beyond the cap is dropped: the game slows down rather than spiralling.
    if (steps == maxFixedStepsPerFrame_)
        accumulator_ = std::min(accumulator_, static_cast<double>(fixedDeltaTime_));
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

void Time::BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
}

void Time::EndFixedStep() {
    inFixedStep_ = false;
}

}  // namespace engine
