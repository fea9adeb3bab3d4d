/*
 * Flattens the object tree of a canvas into a list of draw items, back to front. AppendDrawList
 * starts a depth-first walk with the canvas rectangle and default inherited state; Visit appends
 * an object's graphics, completes their items and hands the combined state down to the children.
 * CanvasesInDrawOrder settles the order between canvases.
 */
#include "engine/ui/DrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {

// What the parents hand down to a subtree.
struct Inherited {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    glm::mat3 draw{1.0f};
};

// A uniform scale about a canvas point.
glm::mat3 ScaleAbout(glm::vec2 centre, float scale) {
    // This fills the whole diagonal, so the next line also restores the last element to 1. The
    // centre stays fixed: at x 100 with scale 0.9 the offset is 10, and 100 maps to 90 + 10.
    glm::mat3 m(scale);
    m[2] = glm::vec3(centre * (1.0f - scale), 1.0f);
    return m;
}

void Visit(const GameObject& object, const RectTransform::Frame& parentFrame, const Inherited& inherited,
           std::vector<DrawItem>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.destroyQueued()) return;
    // One pass over the components: the final classes are recognised by their exact type, which is much
    // cheaper than a failing dynamic_cast through a control's several bases.
    const RectTransform* rect = nullptr;
    const CanvasGroup* group = nullptr;
    const RectMask* mask = nullptr;
    bool isCanvas = false;
    // Items from this index on belong to this object. They are completed after the loop, because
    // the RectTransform or CanvasGroup may come later in the component list than a graphic.
    const std::size_t firstGraphic = out.size();
    for (const auto& component : object.components()) {
        const std::type_info& type = typeid(*component);
        if (type == typeid(RectTransform)) {
            rect = static_cast<const RectTransform*>(component.get());
        } else if (type == typeid(CanvasGroup)) {
            group = static_cast<const CanvasGroup*>(component.get());
        } else if (type == typeid(Canvas)) {
            isCanvas = true;
        } else if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            // The clip comes from the parents, so a RectMask on this same object does not clip the
            // object's own graphics.
            if (graphic->enabled())
                out.push_back(DrawItem{graphic, {}, 1.0f, true, inherited.clipped, inherited.clip});
        } else if (type == typeid(RectMask)) {
            mask = static_cast<const RectMask*>(component.get());
        }
    }
    // The canvas object itself takes the canvas frame it is given.
    const RectTransform::Frame frame = rect && !isCanvas ? rect->ComputeFrame(parentFrame) : parentFrame;
    // Most objects change nothing for their children: they pass on what they were given.
    const bool grouped = group && group->enabled();
    const bool masked = mask && mask->enabled() && rect;
    const bool scaled = rect && !isCanvas && rect->drawScale() != 1.0f;
    // Filled only when this object alters something; otherwise inherited is passed on by reference
    // without a copy.
    Inherited changed;
    if (grouped || masked || scaled) changed = inherited;
    if (grouped) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        changed.alpha *= group->alpha();
        changed.blocks = changed.blocks && group->blocksRaycasts();
    }
    if (scaled) {
        const glm::vec3 centre = frame.toCanvas * glm::vec3(frame.rect.center(), 1.0f);
        // The parents' transform stands on the left, so it applies after this object's own scale,
        // whose centre is measured in unscaled canvas space.
        changed.draw = inherited.draw * ScaleAbout(glm::vec2(centre), rect->drawScale());
    }
    // A mask alone does not count here, since it changes only the clip for the children.
    const Inherited& own = grouped || scaled ? changed : inherited;
    for (std::size_t i = firstGraphic; i < out.size(); ++i) {
        out[i].frame = frame;
        out[i].alpha = own.alpha;
        out[i].blocksRaycasts = own.blocks;
        out[i].drawTransform = own.draw;
    }
    if (masked) {
        const Rect box = frame.CanvasBox();
        // Nested masks can only narrow the clip: x from 0 to 100 with x from 50 to 200 leaves 50
        // to 100.
        changed.clip = changed.clipped ? Rect::Intersection(changed.clip, box) : box;
        changed.clipped = true;
    }
    const Inherited& down = grouped || masked || scaled ? changed : inherited;
    for (const Transform* child : object.transform().children()) Visit(child->gameObject(), frame, down, out);
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : scene.Roots()) {
        if (!root->activeInHierarchy()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (canvas && canvas->enabled()) canvases.push_back(canvas);
    }
    // The sort must be stable so that canvases with equal sortOrder keep the order in which Roots
    // lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return canvases;
}

void AppendDrawList(Canvas& canvas, std::vector<DrawItem>& out) {
    const glm::vec2 size = canvas.size();
    Visit(canvas.gameObject(), RectTransform::Frame{Rect{0.0f, 0.0f, size.x, size.y}, glm::mat3(1.0f)},
          Inherited{}, out);
}

}  // namespace engine
