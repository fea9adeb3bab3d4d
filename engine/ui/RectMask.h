#pragma once
// Clips what lies below its object to its rectangle: the graphics of its children (and theirs) are drawn
// only inside it, and the pointer hits them only there, so the buttons a list has scrolled out of view
// can be neither seen nor pressed. The clip is the rectangle's axis-aligned box on the canvas (a rotated
// mask clips to its bounding box); a mask inside another clips to the overlap of both. The object's own
// graphics are not clipped by it. Disable the component to stop clipping.

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine
