#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {

// Later sources override earlier ones: the child's group first, then each value its LayoutElement
// sets. A negative element value leaves the group's value in place, while 0 is a real override.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const Child& child,
                                                                                     int axis) const {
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
        // An element may set only a minimum: with min 50 and a group preferring 30, preferred
        // becomes 50.
        sizes.preferred = std::max(sizes.min, sizes.preferred);
    }
    // Applies to uncontrolled children too: their slot grows, but the child keeps its own size
    // inside it.
    if (forceExpand_[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout() {
    const std::vector<Child> children = LayoutChildren(control_[0] || control_[1]);
    for (int axis = 0; axis < 2; ++axis) {
        const bool along = (axis == 1) == vertical_;
        const float padding = Padding(axis);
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
        // The loop adds one gap per child, but n children have n - 1 gaps: 100 and 50 with spacing
        // 10 sum to 170, corrected to 160. With no children there is no gap to remove and the
        // total stays the padding.
        if (along && !children.empty()) {
            totalMin -= spacing_;
            totalPreferred -= spacing_;
        }
        SetTotals(axis, totalMin, totalPreferred, totalFlexible);
    }
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, const std::vector<Child>& children,
                                                           glm::vec2 size) {
    const float available = size[axis];
    const bool along = (axis == 1) == vertical_;
    const float alignment = AlignmentOnAxis(axis);
    const float paddingSum = Padding(axis);
    if (!along) {
        const float inner = available - paddingSum;
        for (const Child& child : children) {
            const ChildSizes s = SizesOf(child, axis);
            const float ownSize = child.size[axis];
            // With inner 180, min 50 and preferred 100, a child gets 100, or 180 when it is
            // flexible. A minimum above the inner space wins, so the child overflows.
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
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = available - preferredSize(axis);
    if (surplus > 0.0f) {
        // With no flexible weight the whole block is aligned instead, which also avoids dividing
        // by zero. StartOffset adds the padding itself, hence the subtraction.
        if (flexibleSize(axis) == 0.0f) {
            pos = StartOffset(axis, preferredSize(axis) - paddingSum, available);
        } else {
            // Canvas units per unit of weight: a surplus of 60 over a total of 3 gives 20, so
            // weights 1 and 2 gain 20 and 40.
            flexibleMultiplier = surplus / flexibleSize(axis);
        }
    }
    // Stays 0 when both totals are equal, which would divide by zero. With totals 100 and 200 and
    // 150 available it is 0.5, so a child of 20..60 gets 40. Below the minimum total children keep
    // their minimum and overflow.
    float minMaxLerp = 0.0f;
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = Clamp01((available - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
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
        // Advances by the slot, not by the child's own size, so uncontrolled children still spread
        // out.
        pos += childSize + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const std::vector<Child> children = LayoutChildren(control_[0] || control_[1]);
    const glm::vec2 size = OwnSize();
    SetChildrenAlongAxis(0, children, size);
    SetChildrenAlongAxis(1, children, size);
}

CD_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup);

void HorizontalOrVerticalLayoutGroup::Describe(ComponentType<HorizontalOrVerticalLayoutGroup>& type) {
    using Line = HorizontalOrVerticalLayoutGroup;
    type.Property("spacing", &Line::spacing, &Line::SetSpacing)
        .Property("childControlWidth", &Line::childControlWidth, &Line::SetChildControlWidth)
        .Property("childControlHeight", &Line::childControlHeight, &Line::SetChildControlHeight)
        .Property("childForceExpandWidth", &Line::childForceExpandWidth, &Line::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &Line::childForceExpandHeight, &Line::SetChildForceExpandHeight)
        .ReadOnly("isVertical", &Line::isVertical);
}

}  // namespace engine
