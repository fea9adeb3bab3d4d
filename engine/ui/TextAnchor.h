#pragma once
// Where content sits in a rectangle: text in its box, children in a layout group.

#include "engine/io/RecordFields.h"

namespace engine {

// Row-major from the top-left: value % 3 is the column (left, centre, right), value / 3 the row
// (upper, middle, lower).
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
CD_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
        LowerCenter, LowerRight)

}  // namespace engine
