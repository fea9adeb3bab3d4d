#pragma once
// Settings for a whole subtree of the UI: an alpha the renderer multiplies into every graphic below,
// whether the subtree's controls react (interactable) and whether its graphics can be hit at all
// (blocksRaycasts off lets the pointer through to what lies beneath). Groups nest by multiplying
// alphas and combining the flags with "and".

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <cstdint>

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<CanvasGroup>& type);

    float alpha() const { return alpha_; }
    // 0..1, clamped.
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // Whether the enabled groups on the object and its parents allow interaction.
    static bool AllowsInteraction(const GameObject& object);
    // Bumped whenever a group starts or stops forbidding interaction anywhere; with
    // Transform::HierarchyEpoch it tells a control when AllowsInteraction may have changed.
    static std::uint64_t Epoch();

    ~CanvasGroup() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
