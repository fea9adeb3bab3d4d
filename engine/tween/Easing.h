#pragma once
// Easing curves for tweens: each maps the elapsed fraction of a leg (0..1) to the fraction of the change.

namespace engine {

enum class Ease : int {
    Linear = 0,
    InQuad = 1,
    OutQuad = 2,  // the default: fast start, gentle arrival
    InOutQuad = 3,
    InCubic = 4,
    OutCubic = 5,
    InOutCubic = 6,
    InSine = 7,
    OutSine = 8,
    InOutSine = 9,
};

// The eased fraction for t in 0..1 (t is clamped); every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
