#pragma once
// Base of the controls the pointer works (Button, Toggle, Slider): the interactable switch and the
// colour tint of a target graphic by state. Normal, Highlighted (hovered), Pressed (a pointer is down on
// it) and Disabled (not interactable, or a CanvasGroup above forbids interaction). The tint changes at
// once, without a fade; while Pressed the control is also drawn at pressedScale.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandlers.h"

#include <cstdint>

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Selectable>& type);

    enum class State : int { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    // The scale the control and its children are drawn at while Pressed, about its centre (1: none). It
    // goes through RectTransform::drawScale, so the object's localScale, layout and hit tests stay as
    // they are: a press near the edge still lands, and a mirrored HUD control keeps its mirroring.
    float pressedScale = 1.0f;

    // The target graphic defaults to the Graphic on the same object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows CanvasGroup changes above it.
    void Update() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and no CanvasGroup above forbids it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    State currentState() const;
    // Some pointer is down on it now.
    bool isPressed() const { return pressCount_ > 0; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

  protected:
    // Shows the current state: its tint on the target graphic, the pressed scale on this object.
    void UpdateTint();

  private:
    Weak<Graphic> targetGraphic_;
    Weak<RectTransform> rect_;
    ColorBlock colors_;
    bool interactable_ = true;
    int pressCount_ = 0;
    int hoverCount_ = 0;
    // The group and hierarchy epochs the shown state was worked out under: Update looks again only when
    // a group or a parent changed somewhere, since nothing else changes the state unannounced.
    std::uint64_t shownGroupEpoch_ = ~std::uint64_t{0};
    std::uint64_t shownHierarchyEpoch_ = ~std::uint64_t{0};
};

}  // namespace engine
