/*
 * Turns pointer positions into a value, and the value back into anchors for the fill and handle. A
 * press or drag goes through UpdateDrag to a fraction of the container's length, then through
 * SetNormalizedValue into Set, which limits, draws and announces it. grabOffset_ is settled at the
 * press and applied to the drags that follow, so OnPointerDown has to come before OnDrag.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::SetMinValue(float min) {
    min_ = min;
    // Set redraws even when the value stays, as its fraction of the new range differs. Moving 0..1
    // to 10..20 with value 0.5 passes through 10..1, which gives 1, and then 10..20, which gives
    // 10.
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // The limits may be given in either order; normalizedValue and SetNormalizedValue use them as
    // they stand, so swapped limits turn the slider round.
    const float lo = min_ < max_ ? min_ : max_;
    const float hi = min_ < max_ ? max_ : min_;
    float v = Clamp(value, lo, hi);
    if (wholeNumbers_) v = static_cast<float>(RoundToEven(v));
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;  // NaN would stick: no comparison moves it back into range
    const float v = Clamped(value);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Raised last, so listeners find the value and the visuals already up to date.
    if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    return min_ == max_ ? 0.0f : InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Lerp(min_, max_, fraction));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // At 0.25, LeftToRight spans the fill over 0..0.25 with the handle at 0.25; RightToLeft gives
    // n = 0.75, so the fill spans 0.75..1 and the handle sits at 0.75. The other axis stays
    // stretched over 0..1.
    const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fill_.Get()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        if (reversed()) {
            lo[a] = n;
        } else {
            hi[a] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        lo[a] = hi[a] = n;
        handle->SetAnchors(lo, hi);
    }
}

RectTransform* Slider::Container() const {
    // The handle's anchors are fractions of its parent, so measuring the pointer in that same
    // rectangle keeps the handle under it.
    if (const RectTransform* handle = handle_.Get(); handle && handle->parentRect())
        return handle->parentRect();
    if (const RectTransform* fill = fill_.Get(); fill && fill->parentRect()) return fill->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::UpdateDrag(glm::vec2 screen) {
    const RectTransform* container = Container();
    if (!container) return;
    const auto local = container->ScreenToLocalPoint(screen);
    if (!local) return;
    const Rect r = container->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // In a container 200 long starting at -100, a pointer at 50 gives 150 / 200 = 0.75. Past
    // either end the fraction stays at 0 or 1.
    const float t = Clamp01(((*local - grabOffset_)[a] - r.min()[a]) / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (!MayDrag()) return;
    // A press on the track must not inherit the offset of an earlier grab.
    grabOffset_ = glm::vec2(0.0f);
    const RectTransform* handle = handle_.Get();
    const RectTransform* container = Container();
    if (handle && container && handle->parentRect() == container &&
        handle->ContainsScreenPoint(event.position)) {
        if (const auto local = container->ScreenToLocalPoint(event.position)) {
            // Leaves the value as it is: a handle at 40 grabbed at 43 stores 3, and dragging to 63
            // then aims for 60.
            grabOffset_ = *local - handle->localPosition();
            return;
        }
    }
    UpdateDrag(event.position);
}

void Slider::OnDrag(PointerEventData& event) {
    // Checked on each event, so a slider disabled in the middle of a drag stops following.
    if (MayDrag()) UpdateDrag(event.position);
}

CD_REGISTER_COMPONENT(Slider, Selectable);

// value is written without notice, so filling it in from data raises no event, while the SetValue
// operation does.
void Slider::Describe(ComponentType<Slider>& type) {
    type.Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Binding("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Reference<RectTransform>("fillRect", &Slider::fillRect, &Slider::SetFillRect)
        .Reference<RectTransform>("handleRect", &Slider::handleRect, &Slider::SetHandleRect);
}

}  // namespace engine
