/*
 * Runs the clock of one tween. Advance uses up the delay, lets Begin fix the start value on the
 * first step past it, then writes ValueAt for the running time until the loops are used up, when
 * Finish writes the end value and calls back. Begin and Finish do not check alive() themselves;
 * Advance and Kill do so before calling them, since the getter and setter need a living target.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <utility>

namespace engine {

Tween::Tween(Weak<Lifetime> target, const GameObject* object, Getter get, Setter set,
             std::optional<glm::vec4> from, const glm::vec4& to, float durationSeconds,
             TweenSettings settings)
    : target_(std::move(target)),
      object_(object),
      get_(std::move(get)),
      set_(std::move(set)),
      givenFrom_(from),
      to_(to),
      duration_(std::isfinite(durationSeconds) && durationSeconds > 0.0f ? durationSeconds : 0.0f),
      settings_(std::move(settings)),
      delayLeft_(std::isfinite(settings_.delay) && settings_.delay > 0.0f ? settings_.delay : 0.0) {
    // A count of 0 would make the total in Advance 0 and end the tween on its first step.
    if (settings_.loops == 0) settings_.loops = 1;
}

bool Tween::Matches(const Lifetime* key) const {
    return key && alive() && (target_.Get() == key || object_ == key);
}

void Tween::Start() {
    if (givenFrom_ && alive()) set_(*givenFrom_);
}

void Tween::Begin() {
    begun_ = true;
    from_ = givenFrom_ ? *givenFrom_ : get_();
}

glm::vec4 Tween::ValueAt(double elapsedSeconds) const {
    if (duration_ <= 0.0f) return EndValue();
    const double legs = std::floor(elapsedSeconds / duration_);
    const auto t = static_cast<float>((elapsedSeconds - legs * duration_) / duration_);
    // Odd legs of a ping-pong run the curve backwards: with a duration of 2, 2.5 seconds is leg 1
    // at t = 0.25, so the curve is read at 0.75.
    const bool outwards = settings_.loopType == LoopType::Restart || std::fmod(legs, 2.0) == 0.0;
    const float k = outwards ? Evaluate(settings_.ease, t) : Evaluate(settings_.ease, 1.0f - t);
    return from_ + (to_ - from_) * k;
}

glm::vec4 Tween::EndValue() const {
    const bool backHome =
        settings_.loopType == LoopType::PingPong && settings_.loops > 0 && settings_.loops % 2 == 0;
    return backHome ? from_ : to_;
}

void Tween::Finish() {
    // Set before the setter and callback run, so a Kill of this tween from either returns at once
    // and the callback cannot run twice.
    over_ = true;
    set_(EndValue());
    // Moved out first: the callback may start new tweens, or this tween's owner may be gone after it.
    if (auto done = std::exchange(settings_.onComplete, nullptr)) done();
}

void Tween::Kill(bool complete) {
    if (!alive()) return;
    if (!complete) {
        over_ = true;
        return;
    }
    // A tween killed during its delay has no start value yet, and an even ping-pong ends on it.
    if (!begun_) Begin();
    Finish();
}

bool Tween::Advance(float scaledSeconds, float unscaledSeconds) {
    if (!alive()) return false;
    if (paused_) return true;
    double seconds = settings_.time == TweenTime::Scaled ? scaledSeconds : unscaledSeconds;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(seconds > 0.0)) return true;
    if (delayLeft_ > 0.0) {
        delayLeft_ -= seconds;
        if (delayLeft_ > 0.0) return true;
        // The part of the step beyond the delay goes to the curve: 0.02 left and a step of 0.05
        // give it 0.03 seconds.
        seconds = -delayLeft_;
        delayLeft_ = 0.0;
    }
    if (!begun_) Begin();
    const bool endless = settings_.loops < 0;
    const double total = duration_ * (endless ? 1.0 : settings_.loops);
    // A zero duration ends here even when endless, which also keeps the fmod below from dividing
    // by zero.
    if (duration_ <= 0.0f || (!endless && elapsed_ + seconds >= total)) {
        Finish();
        return false;
    }
    elapsed_ += seconds;
    if (endless) {
        // Whole cycles change nothing; dropping them keeps the clock precise on long runs.
        const double cycle = settings_.loopType == LoopType::PingPong ? 2.0 * duration_ : duration_;
        // A ping-pong cycle is two legs because ValueAt takes the direction from the leg's parity:
        // with a duration of 2, 7 seconds becomes 3, still on a return leg, where dropping single
        // legs would leave 1, an outward one.
        elapsed_ = std::fmod(elapsed_, cycle);
    }
    set_(ValueAt(elapsed_));
    return true;
}

}  // namespace engine
