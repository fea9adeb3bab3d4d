#pragma once
// One endless back-and-forth colour tween: from a start colour to an end colour over a duration, then
// back, and so on, each leg eased with the same curve (the way back mirrors the way out). It writes
// through a setter and ends by itself once its target component is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/tween/Easing.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>

namespace engine {

class ColorTween {
  public:
    using Setter = std::function<void(const glm::vec4&)>;

    // target guards the setter: once it is destroyed the tween ends without calling it.
    ColorTween(Weak<Component> target, Setter set, const glm::vec4& from, const glm::vec4& to,
               float durationSeconds, Ease ease);

    // Moves the tween on by seconds and writes the colour; false once it is over (target gone or killed).
    // A paused tween, or a step of 0 seconds, changes nothing.
    bool Advance(float seconds);
    // The colour the tween shows after elapsedSeconds from its start (pure; for tests and previews).
    glm::vec4 ColorAt(double elapsedSeconds) const;

    const Component* target() const { return target_.Get(); }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void Kill() { killed_ = true; }
    bool alive() const { return !killed_ && target_.Get() != nullptr; }
    std::uint64_t id() const { return id_; }
    void SetId(std::uint64_t id) { id_ = id; }

  private:
    Weak<Component> target_;
    Setter set_;
    glm::vec4 from_;
    glm::vec4 to_;
    float duration_;
    Ease ease_;
    double elapsed_ = 0.0;
    bool paused_ = false;
    bool killed_ = false;
    std::uint64_t id_ = 0;
};

}  // namespace engine
