/*
 * Requests a new layout when a setting really changes, by marking the groups on this object and
 * its parent; without a RectTransform nothing is marked.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore) return;
    ignoreLayout_ = ignore;
    Changed();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::Changed() {
    if (RectTransform* rect = GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
