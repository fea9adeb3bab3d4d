#pragma once
// A value between minValue and maxValue set by dragging along the slider. Pressing on the track jumps
// the value to the pointer; pressing on the handle keeps the grab point under the pointer. The value
// is placed along the handle's parent rectangle (else the fill's parent, else the slider's own), and
// the fill and handle are re-anchored to show it: the fill spans the track up to the value, the handle
// sits at it. wholeNumbers rounds the value (halves to even).

#include "engine/core/Event.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Slider>& type);

    enum class Direction : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Event<float> onValueChanged;

    void OnEnable() override;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range keeps the value inside it (raising onValueChanged when that moves it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float value() const { return value_; }
    // Clamps (and rounds) the value; raises onValueChanged when it changed. NaN and infinity are ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range, 0..1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

  private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    RectTransform* Container() const;
    void UpdateDrag(glm::vec2 screen);
    bool MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Weak<RectTransform> fill_;
    Weak<RectTransform> handle_;
    glm::vec2 grabOffset_{0.0f};
};
CD_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace engine
