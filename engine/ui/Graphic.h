#pragma once
// Base of everything drawn on a canvas: a colour and whether the pointer can hit it. The renderer draws
// an enabled graphic of an active object in drawColor() (colour times the tint a Selectable sets, times
// the alpha of the CanvasGroups above it); the EventSystem hits it when raycastTarget is on.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/vec4.hpp>

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Graphic>& type);

    // Adds a RectTransform to the object when it has none.
    void Awake() override;

    // RGBA, each 0..1.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Multiplier set by a Selectable's colour transition (white when none).
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    glm::vec4 drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;

  private:
    glm::vec4 color_{1.0f};
    glm::vec4 tint_{1.0f};
    bool raycastTarget_ = true;
};

}  // namespace engine
