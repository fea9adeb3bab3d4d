#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/FindComponent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

namespace engine {

void LayoutGroup::OnEnable() {
    // Forces a layout after enabling, even if nothing else marked the group.
    dirty_ = true;
    LayoutRebuilder::Of(scene()).Register(*this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Of(scene()).Unregister(*this);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    Set(padding_, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    Set(alignment_, alignment);
}

std::vector<LayoutGroup::Child> LayoutGroup::LayoutChildren(bool withGroups) const {
    std::vector<Child> out;
    const RectTransform* own = FindExact<RectTransform>(gameObject());
    if (!own) return out;
    const RectTransform::Frame frame = own->frame();
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || object.destroyQueued()) continue;
        RectTransform* rect = FindExact<RectTransform>(object);
        if (!rect) continue;
        const LayoutElement* element = FindExact<LayoutElement>(object);
        // A disabled element counts as absent, so its ignoreLayout has no effect either.
        if (element && !element->enabled()) element = nullptr;
        if (element && element->ignoreLayout()) continue;
        const LayoutGroup* group = withGroups ? object.GetComponent<LayoutGroup>() : nullptr;
        if (group && !group->isActiveAndEnabled()) group = nullptr;
        out.push_back(Child{rect, element, group, rect->ComputeFrame(frame).rect.size()});
    }
    return out;
}

glm::vec2 LayoutGroup::OwnSize() const {
    const RectTransform* own = FindExact<RectTransform>(gameObject());
    return own ? own->rect().size() : glm::vec2(0.0f);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    // Keeps preferred at or above min, which interpolating between the two totals relies on.
    totalPreferred_[axis] = std::max(min, preferred);
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on TextAnchor running in rows of three, left to right and top to bottom: value 5
    // gives 1 across (right) and 0.5 down (middle).
    const int value = static_cast<int>(alignment_);
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
    // With 200 available, 100 required and padding 10 on both sides, the surplus is 80, so centred
    // content starts at 50. A negative surplus makes centred content spill over both ends.
    const float surplus = available - (requiredWithoutPadding + Padding(axis));
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    glm::vec2 anchorMin = child.anchorMin();
    glm::vec2 anchorMax = child.anchorMax();
    // Equal anchors make sizeDelta the actual size. The other axis keeps its values, so the two
    // axes can be set in separate calls.
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    glm::vec2 position = child.anchoredPosition();
    // The position refers to the pivot, and y points up while pos runs down: pos 10, size 40 and
    // pivot 0.5 give -30.
    position[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.SetDriven(anchorMin, anchorMax, position, sizeDelta);
}

CD_REGISTER_COMPONENT(LayoutGroup);

void LayoutGroup::Describe(ComponentType<LayoutGroup>& type) {
    type.Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);
}

}  // namespace engine
