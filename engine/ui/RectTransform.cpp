/*
 * Turns anchors, pivot, offset and size delta into rectangles and matrices, computed on each query
 * and not cached. A query climbs through ParentFrame() to a Canvas, or to a default canvas for an
 * orphan, and ComputeFrame() then builds each level's frame on the way back down. Screen queries
 * add ScreenMetrics() to convert between canvas units and pixels. Setters of layout values store
 * them and mark layout groups for the next rebuild, while SetDriven() stores without marking.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FindComponent.h"
#include "engine/ui/LayoutRebuilder.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The third component of 1 lets the matrix's translation column take part; mapping (0, 0)
// therefore yields just that translation.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    const glm::vec3 r = m * glm::vec3(p, 1.0f);
    return {r.x, r.y};
}

// Shared by ParentFrame() and ScreenMetrics(), so an orphan's canvas size and its pixel conversion
// start from the same screen.
glm::vec2 DefaultScreen(const Scene& scene) {
    if (const Input* input = scene.GetSystem<Input>())
        return {static_cast<float>(input->screenWidth()), static_cast<float>(input->screenHeight())};
    return {1920.0f, 1080.0f};
}

}  // namespace

// Coming or going can change what the parent's group has to arrange, so both enabling and
// disabling mark the layout.
void RectTransform::OnEnable() {
    Changed();
}
void RectTransform::OnDisable() {
    Changed();
}

void RectTransform::Set(glm::vec2& field, glm::vec2 value) {
    if (field == value) return;
    field = value;
    Changed();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    Set(anchorMin_, anchor);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    Set(anchorMax_, anchor);
}

// Compares and stores the pair together, so changing both anchors marks the layout once, not
// twice.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (anchorMin_ == min && anchorMax_ == max) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Set(pivot_, pivot);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (anchoredPosition_ == position) return;
    anchoredPosition_ = position;
    // A move changes no size, so a group on this object need not lay out again (scrolled content, tweened
    // popups): only a group on the parent, which places this rectangle, has to look again.
    LayoutRebuilder::MarkMovedForRebuild(*this);
}

void RectTransform::SetSizeDelta(glm::vec2 delta) {
    Set(sizeDelta_, delta);
}

// Solves SizeIn() for sizeDelta: with a parent 800 wide, anchors at 0.25 and 0.75 and a wanted
// width of 500, the delta is 500 - 400 = 100. The result fits the parent's size at this moment;
// with anchors apart, a later parent resize changes the width again.
void RectTransform::SetSize(glm::vec2 size) {
    const Rect parent = ParentFrame().rect;
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * parent.size());
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // The axis indexes the vectors below, so other values must not get past here.
    if (axis != 0 && axis != 1) return;
    const Rect parent = ParentFrame().rect;
    glm::vec2 delta = sizeDelta_;
    delta[axis] = size - (anchorMax_[axis] - anchorMin_[axis]) * parent.size()[axis];
    SetSizeDelta(delta);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::FillParent() {
    SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    SetAnchoredPosition(glm::vec2(0.0f));
    SetSizeDelta(glm::vec2(0.0f));
}

glm::vec2 RectTransform::localPosition() const {
    return LocalPositionIn(ParentFrame().rect);
}

// The anchor reference point cancels out, so only the difference is added: with the reference at
// 400 and an offset of 50 the pivot is at 450, and asking for 500 makes the offset 100.
void RectTransform::SetLocalPosition(glm::vec2 position) {
    SetAnchoredPosition(anchoredPosition_ + position - localPosition());
}

glm::vec2 RectTransform::localScale() const {
    const glm::vec3 s = transform().localScale();
    return {s.x, s.y};
}

void RectTransform::SetLocalScale(glm::vec2 scale) {
    transform().SetLocalScale({scale.x, scale.y, transform().localScale().z});
}

// Measures where the x axis ends up, so the result lies between -180 and 180: a rotation set as
// 270 reads back as about -90.
float RectTransform::localRotation() const {
    const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(x.y, x.x));
}

// Replaces the whole rotation, including any tilt about x or y.
void RectTransform::SetLocalRotation(float degrees) {
    transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

// parent.min() is needed because a parent's local origin is its pivot, not its corner. For a
// centred parent 800 wide, min is -400; anchors 0 and 1 with pivot 0.5 put the reference at -400 +
// 400 = 0.
glm::vec2 RectTransform::LocalPositionIn(const Rect& parent) const {
    const glm::vec2 reference = parent.min() + parent.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
    return reference + anchoredPosition_;
}

glm::vec2 RectTransform::SizeIn(const Rect& parent) const {
    return (anchorMax_ - anchorMin_) * parent.size() + sizeDelta_;
}

bool RectTransform::isCanvasRoot() const {
    return FindExact<Canvas>(gameObject()) != nullptr;
}

RectTransform* RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    return parent ? FindExact<RectTransform>(*parent) : nullptr;
}

// Looks only at the topmost object, so a Canvas further down the hierarchy is not returned.
Canvas* RectTransform::canvas() const {
    const GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    return FindExact<Canvas>(*root);
}

RectTransform::Frame RectTransform::ParentFrame() const {
    if (const RectTransform* parent = parentRect()) return parent->frame();
    const glm::vec2 screen = DefaultScreen(scene());
    // Must use the same arguments as ScreenMetrics(), or an orphan's canvas units and pixels would
    // disagree.
    const float scale = Canvas::ScaleFactorFor(screen, {1920.0f, 1080.0f}, 0.5f);
    return Frame{Rect{0.0f, 0.0f, screen.x / scale, screen.y / scale}, glm::mat3(1.0f)};
}

RectTransform::Frame RectTransform::frame() const {
    // A Canvas ends the climb, and its own anchors and transform are left out.
    if (const Canvas* own = FindExact<Canvas>(gameObject())) {
        const glm::vec2 size = own->size();
        return Frame{Rect{0.0f, 0.0f, size.x, size.y}, glm::mat3(1.0f)};
    }
    return ComputeFrame(ParentFrame());
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame& parent) const {
    const glm::vec2 size = SizeIn(parent.rect);
    glm::mat3 local = LinearPart();
    // The translation goes in after the linear part, so this object's own scale and rotation do
    // not affect where its pivot sits.
    local[2] = glm::vec3(LocalPositionIn(parent.rect), 1.0f);
    // The minimum corner is offset so the pivot falls on the origin: width 200 with pivot 0.25
    // spans -50 to 150. In the product, local applies first, then the parent's matrix.
    return Frame{Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}, parent.toCanvas * local};
}

glm::mat3 RectTransform::LinearPart() const {
    const glm::vec2 scale = localScale();
    // The rotated x axis gives cos and sin of the z rotation directly (other rotations are dropped).
    const glm::vec3 x = transform().localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // A tilt about y shortens the projected axis, so it is normalised to keep the tilt from
    // shrinking the rectangle; with no projection left, the angle falls back to zero.
    const float length = std::hypot(x.x, x.y);
    const float c = length > 0.0f ? x.x / length : 1.0f;
    const float s = length > 0.0f ? x.y / length : 0.0f;
    glm::mat3 m(1.0f);
    // Scale acts before rotation: at 90 degrees with scale (2, 1) the columns are (0, 2) and (-1,
    // 0).
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

glm::mat3 RectTransform::LocalToParentMatrix() const {
    // Matches frame(), which also ignores a canvas object's own placement.
    if (isCanvasRoot()) return glm::mat3(1.0f);
    glm::mat3 m = LinearPart();
    m[2] = glm::vec3(localPosition(), 1.0f);
    return m;
}

Rect RectTransform::rect() const {
    return frame().rect;
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
    return frame().toCanvas;
}

std::array<glm::vec2, 4> RectTransform::Frame::CanvasCorners() const {
    const Rect& r = rect;
    return {Apply(toCanvas, {r.xMin(), r.yMin()}), Apply(toCanvas, {r.xMin(), r.yMax()}),
            Apply(toCanvas, {r.xMax(), r.yMax()}), Apply(toCanvas, {r.xMax(), r.yMin()})};
}

std::array<glm::vec2, 4> RectTransform::CanvasCorners() const {
    return frame().CanvasCorners();
}

Rect RectTransform::CanvasRect() const {
    return frame().CanvasBox();
}

Rect RectTransform::Frame::CanvasBox() const {
    const auto corners = CanvasCorners();
    glm::vec2 lo(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one and break
    // boxes at negative coordinates.
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 RectTransform::ScreenMetrics() const {
    if (const Canvas* c = canvas()) return {c->scaleFactor(), c->screenSize().y};
    const glm::vec2 screen = DefaultScreen(scene());
    return {Canvas::ScaleFactorFor(screen, {1920.0f, 1080.0f}, 0.5f), screen.y};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const glm::vec2 metrics = ScreenMetrics();
    const float scale = metrics.x;
    // Flipping y turns the top edge into the origin: at scale 2 on a 1080-pixel-high screen, a box
    // with y 100 and height 50 gets y = 1080 - 300 = 780 and height 100.
    return Rect{r.x * scale, metrics.y - r.yMax() * scale, r.width * scale, r.height * scale};
}

glm::vec2 RectTransform::CanvasPosition() const {
    return Apply(frame().toCanvas, glm::vec2(0.0f));
}

glm::vec2 RectTransform::ScreenPosition() const {
    const glm::vec2 p = CanvasPosition();
    const glm::vec2 metrics = ScreenMetrics();
    return {p.x * metrics.x, metrics.y - p.y * metrics.x};
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screen) const {
    return ScreenToLocalPoint(screen, frame());
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screen, const Frame& f) const {
    const glm::vec2 metrics = ScreenMetrics();
    // Undoes ScreenPosition(): flip y while still in pixels, then divide by the scale.
    const glm::vec2 canvasPoint = glm::vec2(screen.x, metrics.y - screen.y) / metrics.x;
    // A zero scale on this object or a parent flattens the matrix, which then has no inverse.
    if (std::fabs(glm::determinant(f.toCanvas)) < 1e-12f) return std::nullopt;
    return Apply(glm::inverse(f.toCanvas), canvasPoint);
}

// Testing in local space keeps the rectangle axis-aligned whatever its rotation; one frame serves
// both the conversion and the test.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    const Frame f = frame();
    const auto local = ScreenToLocalPoint(screen, f);
    return local && f.rect.Contains(*local);
}

void RectTransform::Changed() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// The pivot stays as it is, so the caller has to work out anchoredPosition for the child's current
// pivot.
void RectTransform::SetDriven(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition,
                              glm::vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
}

CD_REGISTER_COMPONENT(RectTransform);

// Properties write through the public setters, so layout values changed this way mark the layout
// as code changes do.
void RectTransform::Describe(ComponentType<RectTransform>& type) {
    type.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
        .Property("localRotation", &RectTransform::localRotation, &RectTransform::SetLocalRotation);
}

}  // namespace engine
