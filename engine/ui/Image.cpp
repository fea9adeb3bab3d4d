#include "engine/ui/Image.h"

#include "engine/math/Math.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

CD_REGISTER_COMPONENT(Image, Graphic);

void Image::Describe(ComponentType<Image>& type) {
    type.Asset("sprite", &Image::sprite, &Image::SetSprite, AssetFile{"sprites", ".png"})
        .Property("type", &Image::type, &Image::SetType)
        .Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect)
        .Property("cornerRadius", &Image::cornerRadius, &Image::SetCornerRadius)
        .Operation("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
