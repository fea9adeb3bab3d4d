/*
 * Resizes an object to the sizes its layout group has computed, axis by axis (0 horizontal, 1
 * vertical). Changing a fit mode only marks the rectangle for rebuild; the size itself changes
 * when Apply runs, so the group's sizes must be computed before that call.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Set(int axis, FitMode mode) {
    // Setting the same mode again must not trigger another rebuild.
    if (fit_[axis] == mode) return;
    fit_[axis] = mode;
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Apply(const LayoutGroup& group) {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !isActiveAndEnabled()) return;
    for (int axis = 0; axis < 2; ++axis) {
        // An unconstrained axis keeps its current size.
        if (fit_[axis] == FitMode::Unconstrained) continue;
        const float size = fit_[axis] == FitMode::MinSize ? group.minSize(axis) : group.preferredSize(axis);
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

CD_REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Describe(ComponentType<ContentSizeFitter>& type) {
    type.Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
}

}  // namespace engine
