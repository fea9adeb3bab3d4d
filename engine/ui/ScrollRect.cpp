/*
 * Moves a content rectangle under a viewport by writing its anchoredPosition, driven by drag
 * events, by calls that ask for a position, and by a per-frame step for coasting and springing
 * back. Geometry is measured afresh for each operation, in the viewport's local space, and
 * OffsetToBounds turns the two rectangles into the correction owed. Moves end in
 * SetContentPosition, which holds disabled axes still and raises onValueChanged. velocity_ links
 * the parts: LateUpdate measures it while a drag runs and spends it once dragPointer_ is cleared.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this speed (units per second) coasting and springing back stop.
constexpr float kRestSpeed = 1.0f;
// Offsets smaller than this count as inside the bounds (float noise of the layout).
constexpr float kBoundsSlack = 0.001f;
// The longest step of real time the movement takes in one frame, seconds.
constexpr float kMaxStep = 1.0f / 3.0f;
// Springing back, content this close to the edge (canvas units) and slower than kRestSpeed lands on it.
constexpr float kRestDistance = 0.1f;

// How far content pulled overStretching units past an edge shows beyond it: a spring that gets stiffer
// the further it goes, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0.0f) return 0.0f;
    // With a view of 400, a pull of 100 shows as about 48: 100 * 0.55 / 400 + 1 = 1.1375, and (1 -
    // 1 / 1.1375) * 400 = 48.4. The sign of the pull is put back at the end.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           std::copysign(1.0f, overStretching);
}

}  // namespace

// The speed belonged to the former content, so it is dropped rather than handed to the new one.
void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    velocity_ = glm::vec2(0.0f);
}

// Resolved on each call, so the fallback takes over whenever viewport_ yields nothing. The result
// can still be null, which the callers check.
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.Get();
    if (!view || !content) return {};
    const glm::mat3 toCanvas = view->LocalToCanvasMatrix();
    // A view scaled to nothing has no inverse matrix, so the result is an empty rectangle instead
    // of infinities.
    if (std::fabs(glm::determinant(toCanvas)) < 1e-12f) return {};
    // The content's corners taken into the viewport's local space.
    RectTransform::Frame frame = content->frame();
    // Goes from content space to canvas space and on into the viewport's space. Only the local
    // copy of the frame changes, and CanvasBox then answers in viewport units.
    frame.toCanvas = glm::inverse(toCanvas) * frame.toCanvas;
    return frame.CanvasBox();
}

Rect ScrollRect::PaddedContentBounds(const Rect& view) const {
    Rect bounds = ContentBounds();
    const RectTransform* content = content_.Get();
    if (!content) return bounds;
    const glm::vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = view.size()[axis] - bounds.size()[axis];
        // Content at least as large as the view keeps its true bounds. A list 100 high at 300..400
        // in a view of 0..400 has an excess of 300; with pivot 1 its min becomes 300 - 300 = 0, so
        // it fills 0..400 and is owed no correction.
        if (excess <= 0.0f) continue;
        // Grown around the pivot: a top-pivoted list keeps its top where it is.
        const float min = bounds.min()[axis] - excess * pivot[axis];
        (axis == 0 ? bounds.x : bounds.y) = min;
        (axis == 0 ? bounds.width : bounds.height) = view.size()[axis];
    }
    return bounds;
}

// The rectangles describe the content where it is now; delta is a move not yet made. With view
// 0..400 and content 0..1000, a delta of 30 gives -30, and a delta of -650 leaves the end at 350
// and gives 50.
glm::vec2 ScrollRect::OffsetToBounds(const Rect& view, const Rect& content, glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        const float minOffset = view.min()[axis] - (content.min()[axis] + delta[axis]);
        const float maxOffset = view.max()[axis] - (content.max()[axis] + delta[axis]);
        // Tested first, so when there is a gap on both sides the start wins.
        if (minOffset < -kBoundsSlack) {
            offset[axis] = minOffset;  // a gap before the content's start
        } else if (maxOffset > kBoundsSlack) {
            offset[axis] = maxOffset;  // a gap after its end
        }
    }
    return offset;
}

// Zero for Unrestricted means that neither the drag correction nor the spring in LateUpdate ever
// engages for it.
glm::vec2 ScrollRect::CalculateOffset(const Rect& view, const Rect& content, glm::vec2 delta) const {
    if (movementType == MovementType::Unrestricted) return glm::vec2(0.0f);
    return OffsetToBounds(view, content, delta);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const glm::vec2 current = content->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // An unchanged position raises nothing, so a listener that sets the same position again does
    // not loop.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // Raised after the move, since normalizedPosition measures the content where it now stands.
    onValueChanged.Raise(normalizedPosition());
}

float ScrollRect::NormalizedOnAxis(int axis, const Rect& view, const Rect& content) const {
    const float hidden = content.size()[axis] - view.size()[axis];
    // With nothing hidden the division would be by zero or by float noise, so the answer is one
    // end or the other.
    if (hidden <= kBoundsSlack) return view.min()[axis] > content.min()[axis] ? 1.0f : 0.0f;
    // View 0..400 over content -150..850 hides 600 and reads 150 / 600 = 0.25. The result is not
    // clamped: content pulled past an edge reads below 0 or above 1.
    return (view.min()[axis] - content.min()[axis]) / hidden;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const Rect view = ViewBounds();
    const Rect content = PaddedContentBounds(view);
    return {NormalizedOnAxis(0, view, content), NormalizedOnAxis(1, view, content)};
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
    RectTransform* content = content_.Get();
    if ((axis != 0 && axis != 1) || !content || !std::isfinite(position)) return;
    const Rect view = ViewBounds();
    const Rect bounds = PaddedContentBounds(view);
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // The inverse of NormalizedOnAxis: 0.25 of 600 hidden units puts the content's min at -150.
    // Content padded to the view's size hides nothing, so its min goes to the view's min whatever
    // the position.
    const float wantedMin = view.min()[axis] - Clamp01(position) * hidden;
    glm::vec2 anchored = content->anchoredPosition();
    anchored[axis] += wantedMin - bounds.min()[axis];
    velocity_[axis] = 0.0f;
    SetContentPosition(anchored);
}

// Each axis is a move of its own, so onValueChanged can be raised twice, the first time with y
// still at its old value.
void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollRect::ScrollToShow(const RectTransform& child, float margin) {
    RectTransform* content = content_.Get();
    const RectTransform* view = viewport();
    if (!content || !view) return;
    const glm::mat3 toCanvas = view->LocalToCanvasMatrix();
    if (std::fabs(glm::determinant(toCanvas)) < 1e-12f) return;
    RectTransform::Frame frame = child.frame();
    // As in ContentBounds, this takes the child's box into the viewport's space, where it can be
    // compared with the view's rectangle.
    frame.toCanvas = glm::inverse(toCanvas) * frame.toCanvas;
    const Rect target = frame.CanvasBox();
    const Rect bounds = ViewBounds();
    const glm::vec2 lo = bounds.min() + glm::vec2(margin);
    const glm::vec2 hi = bounds.max() - glm::vec2(margin);
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisOn(axis)) continue;
        // Must come before the edge tests: a child larger than the space left by the margins would
        // fail one of them and be aligned to the wrong edge.
        if (target.size()[axis] > hi[axis] - lo[axis]) {
            // Too big to show whole: its left or top edge.
            shift[axis] = axis == 0 ? lo.x - target.min().x : hi.y - target.max().y;
        } else if (target.min()[axis] < lo[axis]) {
            shift[axis] = lo[axis] - target.min()[axis];
        } else if (target.max()[axis] > hi[axis]) {
            // View 0..400 with margin 10 has hi = 390, so a child at 380..430 shifts by -40.
            shift[axis] = hi[axis] - target.max()[axis];
        }
    }
    // Where the content rests afterwards, so even Elastic content does not spring back from it.
    if (movementType != MovementType::Unrestricted)
        shift += OffsetToBounds(bounds, PaddedContentBounds(bounds), shift);
    // Without this, leftover speed would carry the content away from the child in the next
    // LateUpdate.
    StopMovement();
    SetContentPosition(content->anchoredPosition() + shift);
}

void ScrollRect::OnDisable() {
    // Forgetting the pointer makes OnDrag ignore the rest of a drag that was under way, even if
    // the component is enabled again before it ends.
    dragPointer_ = -1;
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.Get();
    // The first pointer owns the drag; a second one is ignored until the first is released.
    if (dragging() || !view || !content || !CanvasGroup::AllowsInteraction(gameObject())) return;
    const auto local = view->ScreenToLocalPoint(event.position);
    if (!local) return;
    dragPointer_ = event.pointerId;
    // Both starting points are kept, so OnDrag can work from the whole distance travelled. The
    // viewport's space serves as the reference because it does not move along with the content.
    pointerStart_ = *local;
    contentStart_ = content->anchoredPosition();
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.Get();
    if (event.pointerId != dragPointer_ || !view || !content) return;
    const auto local = view->ScreenToLocalPoint(event.position);
    if (!local) return;
    glm::vec2 position = contentStart_ + (*local - pointerStart_);
    const Rect bounds = ViewBounds();
    const glm::vec2 offset =
        CalculateOffset(bounds, PaddedContentBounds(bounds), position - content->anchoredPosition());
    // Puts the content exactly on the edge it was pulled past; Clamped and Unrestricted are
    // finished here.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            // offset points back inside, so subtracting lets the content out again by the damped
            // amount: an offset of -100 in a view of 400 ends about 48 beyond the edge.
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], bounds.size()[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    // velocity_ is left alone, as it is the throw that LateUpdate goes on with.
    if (event.pointerId == dragPointer_) dragPointer_ = -1;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Real time is not capped like scaled time: a stall (or a return from the background) must not
    // throw the list a screen's length in one step.
    const float dt = std::min(time().unscaledDeltaTime(), kMaxStep);
    // Written this way round so that NaN is turned away along with zero; dt is a divisor further
    // down.
    if (!(dt > 0.0f)) return;
    const Rect view = ViewBounds();
    const Rect bounds = PaddedContentBounds(view);
    const glm::vec2 offset = CalculateOffset(view, bounds, glm::vec2(0.0f));
    // A held content is moved by OnDrag alone, and resting content needs no work.
    if (!dragging() && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (!AxisOn(axis)) {
                velocity_[axis] = 0.0f;
            } else if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                const float target = position[axis] + offset[axis];
                // The spring starts from the coasting speed, so content thrown past an edge slows
                // and turns back without a jolt.
                float speed = velocity_[axis];
                position[axis] = SmoothDamp(position[axis], target, speed, elasticity,
                                            std::numeric_limits<float>::infinity(), dt);
                // Home at last: land on the edge rather than creep towards it for ever.
                if (std::fabs(speed) < kRestSpeed && std::fabs(target - position[axis]) < kRestDistance) {
                    position[axis] = target;
                    speed = 0.0f;
                }
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135 and 60 frames a
                // second each frame keeps about 0.967, so 600 becomes 580 after one frame and 81
                // after a second.
                velocity_[axis] *= std::pow(Clamp01(decelerationRate), dt);
                if (std::fabs(velocity_[axis]) < kRestSpeed) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // bounds was measured before this step, so the step is passed as delta. Content with
            // its min at -5 that moves by 20 would start at 15, and back = -15 lands it on the
            // edge.
            const glm::vec2 back = OffsetToBounds(view, bounds, position - content->anchoredPosition());
            position += back;
            for (int axis = 0; axis < 2; ++axis) {
                if (back[axis] != 0.0f) velocity_[axis] = 0.0f;  // stopped by the edge
            }
        }
        SetContentPosition(position);
    }
    const glm::vec2 now = content->anchoredPosition();
    if (dragging() && inertia) {
        // Smoothed over a few frames so one jerky move does not decide the throw.
        const glm::vec2 frameVelocity = (now - previousPosition_) / dt;
        // At 60 frames a second the weight is 1/6 per frame, and from 0.1 seconds upwards the
        // newest speed replaces the old. A pointer held still lets the speed fade, so letting go
        // then throws little.
        velocity_ = glm::mix(velocity_, frameVelocity, Clamp01(dt * 10.0f));
    }
    // Recorded on frames without a drag too, so the first frame of a drag measures only its own
    // movement.
    previousPosition_ = now;
}

CD_REGISTER_COMPONENT(ScrollRect);

// The cast picks the per-axis overload, as the bare name is ambiguous. The viewport reference
// reads through viewport(), so an unset one reads as the ScrollRect's own rectangle.
void ScrollRect::Describe(ComponentType<ScrollRect>& type) {
    type.Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Reference<RectTransform>("content", &ScrollRect::content, &ScrollRect::SetContent)
        .Reference<RectTransform>("viewport", &ScrollRect::viewport, &ScrollRect::SetViewport)
        .Operation("SetNormalizedPosition",
                   static_cast<void (ScrollRect::*)(int, float)>(&ScrollRect::SetNormalizedPosition))
        .Operation("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
