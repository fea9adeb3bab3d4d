/*
 * Start sets up one back-and-forth colour tween on the image; disabling pauses it and enabling
 * resumes it.
 */
#include "game/gameplay/ColorChangeEffect.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace game {

void ColorChangeEffect::Start() {
    _image = GetComponent<engine::Image>();
    engine::Image* image = _image.Get();
    if (!image) return;
    image->SetColor(startColor);
    engine::Tweens::ColorPingPong(image, endColor, kDuration, engine::Ease::OutQuad);
}

void ColorChangeEffect::OnEnable() {
    engine::Tweens::ResumeAll(_image.Get());
}

void ColorChangeEffect::OnDisable() {
    engine::Image* image = _image.Get();
    // Paused before the colour is reset, so the tween does not go on changing it.
    engine::Tweens::PauseAll(image);
    if (image) image->SetColor(startColor);
}

CD_REGISTER_COMPONENT(ColorChangeEffect);

}  // namespace game
