#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

CD_REGISTER_COMPONENT(Graphic);

void Graphic::Describe(ComponentType<Graphic>& type) {
    type.Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget)
        .ReadOnly("tint", &Graphic::tint);
}

}  // namespace engine
