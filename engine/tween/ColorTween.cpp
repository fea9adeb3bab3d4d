#include "engine/tween/ColorTween.h"

#include <cmath>

namespace engine {

ColorTween::ColorTween(Weak<Component> target, Setter set, const glm::vec4& from, const glm::vec4& to,
                       float durationSeconds, Ease ease)
    : target_(std::move(target)),
      set_(std::move(set)),
      from_(from),
      to_(to),
      duration_(durationSeconds),
      ease_(ease) {}

glm::vec4 ColorTween::ColorAt(double elapsedSeconds) const {
    if (!(duration_ > 0.0f) || !std::isfinite(duration_)) return to_;
    const double legs = std::floor(elapsedSeconds / duration_);
    const auto t = static_cast<float>((elapsedSeconds - legs * duration_) / duration_);
    const bool outwards = std::fmod(legs, 2.0) == 0.0;
    const float k = outwards ? Evaluate(ease_, t) : Evaluate(ease_, 1.0f - t);
    return from_ + (to_ - from_) * k;
}

bool ColorTween::Advance(float seconds) {
    if (!alive()) return false;
    if (!(duration_ > 0.0f) || !std::isfinite(duration_)) {
        // Nothing to swing between: land on the end colour and stop.
        set_(to_);
        killed_ = true;
        return false;
    }
    if (paused_ || !(seconds > 0.0f)) return true;
    // Whole round trips change nothing; dropping them keeps the clock precise on long runs.
    elapsed_ = std::fmod(elapsed_ + seconds, 2.0 * duration_);
    set_(ColorAt(elapsed_));
    return true;
}

}  // namespace engine
