#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/FindComponent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void LayoutGroup::OnEnable() {
    dirty_ = true;
    LayoutRebuilder::Of(scene()).Register(*this);
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Of(scene()).Unregister(*this);
}

void LayoutGroup::SetPadding(const RectOffset& padding) {
    Set(padding_, padding);
}

void LayoutGroup::SetSpacing(float spacing) {
    Set(spacing_, spacing);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    Set(alignment_, alignment);
}

struct LayoutGroup::Child {
    RectTransform* rect;
    const LayoutElement* element;  // enabled, or null
    const LayoutGroup* group;      // enabled, or null; only looked up when this group controls sizes
    glm::vec2 size;
};

std::vector<LayoutGroup::Child> LayoutGroup::LayoutChildren() const {
    std::vector<Child> out;
    const RectTransform* own = FindExact<RectTransform>(gameObject());
    if (!own) return out;
    const RectTransform::Frame frame = own->frame();
    const bool controls = control_[0] || control_[1];
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeInHierarchy() || object.destroyQueued()) continue;
        RectTransform* rect = FindExact<RectTransform>(object);
        if (!rect) continue;
        const LayoutElement* element = FindExact<LayoutElement>(object);
        if (element && !element->enabled()) element = nullptr;
        if (element && element->ignoreLayout()) continue;
        const LayoutGroup* group = controls ? object.GetComponent<LayoutGroup>() : nullptr;
        if (group && !group->isActiveAndEnabled()) group = nullptr;
        out.push_back(Child{rect, element, group, rect->ComputeFrame(frame).rect.size()});
    }
    return out;
}

LayoutGroup::ChildSizes LayoutGroup::SizesOf(const Child& child, int axis) const {
    ChildSizes sizes{0.0f, 0.0f, 0.0f};
    if (!control_[axis]) {
        sizes.min = sizes.preferred = child.size[axis];
    } else {
        if (child.group) {
            sizes = {child.group->minSize(axis), child.group->preferredSize(axis),
                     child.group->flexibleSize(axis)};
        }
        if (const LayoutElement* element = child.element) {
            if (element->min(axis) >= 0.0f) sizes.min = element->min(axis);
            if (element->preferred(axis) >= 0.0f) sizes.preferred = element->preferred(axis);
            if (element->flexible(axis) >= 0.0f) sizes.flexible = element->flexible(axis);
        }
        sizes.preferred = std::max(sizes.min, sizes.preferred);
    }
    if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LayoutGroup::CalculateLayout() {
    const std::vector<Child> children = LayoutChildren();
    for (int axis = 0; axis < 2; ++axis) {
        const bool along = (axis == 1) == vertical_;
        const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
        float totalMin = padding;
        float totalPreferred = padding;
        float totalFlexible = 0.0f;
        for (const Child& child : children) {
            const ChildSizes s = SizesOf(child, axis);
            if (along) {
                totalMin += s.min + spacing_;
                totalPreferred += s.preferred + spacing_;
                totalFlexible += s.flexible;
            } else {
                totalMin = std::max(totalMin, s.min + padding);
                totalPreferred = std::max(totalPreferred, s.preferred + padding);
                totalFlexible = std::max(totalFlexible, s.flexible);
            }
        }
        if (along && !children.empty()) {
            totalMin -= spacing_;
            totalPreferred -= spacing_;
        }
        totalMin_[axis] = totalMin;
        totalPreferred_[axis] = std::max(totalMin, totalPreferred);
        totalFlexible_[axis] = totalFlexible;
    }
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(alignment_);
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
    const float required = requiredWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    glm::vec2 anchorMin = child.anchorMin();
    glm::vec2 anchorMax = child.anchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    glm::vec2 sizeDelta = child.sizeDelta();
    sizeDelta[axis] = size;
    glm::vec2 position = child.anchoredPosition();
    position[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.0f - child.pivot().y);
    child.SetDriven(anchorMin, anchorMax, position, sizeDelta);
}

void LayoutGroup::SetChildrenAlongAxis(int axis, const std::vector<Child>& children, glm::vec2 size) {
    const float available = size[axis];
    const bool along = (axis == 1) == vertical_;
    const float alignment = AlignmentOnAxis(axis);
    const float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    if (!along) {
        const float inner = available - padding;
        for (const Child& child : children) {
            const ChildSizes s = SizesOf(child, axis);
            const float ownSize = child.size[axis];
            const float required = Clamp(inner, s.min, s.flexible > 0.0f ? available : s.preferred);
            const float start = StartOffset(axis, required, available);
            if (control_[axis]) {
                SetChildAlongAxis(*child.rect, axis, start, required);
            } else {
                SetChildAlongAxis(*child.rect, axis, start + (required - ownSize) * alignment, ownSize);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0.0f;
    const float surplus = available - totalPreferred_[axis];
    if (surplus > 0.0f) {
        if (totalFlexible_[axis] == 0.0f) {
            pos = StartOffset(axis, totalPreferred_[axis] - padding, available);
        } else {
            flexibleMultiplier = surplus / totalFlexible_[axis];
        }
    }
    float minMaxLerp = 0.0f;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Clamp01((available - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (const Child& child : children) {
        const ChildSizes s = SizesOf(child, axis);
        const float childSize =
            LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child.rect, axis, pos, childSize);
        } else {
            const float ownSize = child.size[axis];
            SetChildAlongAxis(*child.rect, axis, pos + (childSize - ownSize) * alignment, ownSize);
        }
        pos += childSize + spacing_;
    }
}

void LayoutGroup::SetLayout() {
    const RectTransform* own = FindExact<RectTransform>(gameObject());
    if (!own) return;
    const glm::vec2 size = own->rect().size();
    const std::vector<Child> children = LayoutChildren();
    SetChildrenAlongAxis(0, children, size);
    SetChildrenAlongAxis(1, children, size);
}

}  // namespace engine
