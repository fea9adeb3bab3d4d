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
    InBack = 10,      // pulls back a little (to -0.1) before it goes: a popup closing
    OutBack = 11,     // overshoots by 10 % and settles: a popup or a star popping in
    OutElastic = 12,  // overshoots and wobbles out over the curve: an attention bounce
};

// The eased fraction for t in 0..1 (t is clamped); every curve gives 0 at 0 and 1 at 1, the back and
// elastic ones pass outside 0..1 on the way.
float Evaluate(Ease ease, float t);

}  // namespace engine
