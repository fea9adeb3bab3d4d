#pragma once
// The order the UI is drawn in, back to front, which is also the order hit tests look at in reverse
// (the last drawn is the topmost): canvases by sortOrder, and within a canvas the hierarchy depth first,
// a parent before its children and siblings by sibling index. The renderer draws the items in order, each
// in graphic->drawColor() with its alpha multiplied by the item's alpha, over frame.rect mapped through
// DrawMatrix() (frame.toCanvas and any draw scale above it), then canvas units times Canvas::scaleFactor() with y flipped to screen pixels, and
// only inside the clip of the RectMasks above it.

#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;
class Scene;

struct DrawItem {
    Graphic* graphic = nullptr;
    // The graphic's rectangle (local space) and its local-to-canvas matrix.
    RectTransform::Frame frame;
    // Product of the alphas of the CanvasGroups above the graphic, 0..1.
    float alpha = 1.0f;
    // False when a CanvasGroup above it lets the pointer through (blocksRaycasts off).
    bool blocksRaycasts = true;
    // Under an enabled RectMask: the canvas-space box it may be drawn and hit in (the overlap of all the
    // masks above it), else unclipped.
    bool clipped = false;
    Rect clip;
    // Whether a canvas point lies inside the clip (always, when unclipped).
    bool ClipContains(glm::vec2 canvasPoint) const { return !clipped || clip.Contains(canvasPoint); }
    // A canvas-space transform the item is drawn through after frame.toCanvas: the draw scales of the
    // objects it is on and under (RectTransform::drawScale, a pressed control). Hit tests use frame alone.
    glm::mat3 drawTransform{1.0f};
    glm::mat3 DrawMatrix() const { return drawTransform * frame.toCanvas; }
};

// The active, enabled canvases on root objects, back to front: ascending sortOrder, equal orders in the
// order their objects were created.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
// Appends the enabled graphics of the active objects under canvas to out, back to front.
void AppendDrawList(Canvas& canvas, std::vector<DrawItem>& out);

}  // namespace engine
