#pragma once
// Base of the controls the pointer works (Button, Toggle, Slider): the interactable switch and the
// colour tint of a target graphic by state. Normal, Highlighted (hovered), Pressed (a pointer is down on
// it) and Disabled (not interactable, or a CanvasGroup above forbids interaction). The tint changes at
// once, without a fade.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Selectable>& type);

    enum class State : int { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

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
    // Applies the tint of the current state to the target graphic.
    void UpdateTint();

  private:
    Weak<Graphic> targetGraphic_;
    ColorBlock colors_;
    bool interactable_ = true;
    int pressCount_ = 0;
    int hoverCount_ = 0;
};

}  // namespace engine
