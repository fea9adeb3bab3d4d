/*
 * Update adds up frame time and, once it passes cooldown, steps a wrapping index and gives that
 * sprite name to the Image found in Awake.
 */
#include "game/ui/SwitchImagesHandler.h"

#include "engine/core/Time.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"

namespace game {

void SwitchImagesHandler::Awake() {
    _image = GetComponent<engine::Image>();
}

// The picture shown when the object comes back stays; only the wait starts again.
void SwitchImagesHandler::OnEnable() {
    _time = 0.0f;
    _isAnimated = true;
}

void SwitchImagesHandler::OnDisable() {
    _isAnimated = false;
}

void SwitchImagesHandler::Update() {
    if (!_isAnimated) return;
    _time += time().deltaTime();
    if (_time <= cooldown) return;
    // Time beyond cooldown is dropped, so a long frame advances one picture, not several.
    _time = 0.0f;
    if (carImages.empty()) return;
    // Three pictures run 1, 2, 0 from a fresh start.
    _currentImage = (_currentImage + 1) % static_cast<int>(carImages.size());
    if (engine::Image* image = _image.Get()) image->SetSprite(carImages[static_cast<std::size_t>(_currentImage)]);
}

CD_REGISTER_COMPONENT(SwitchImagesHandler);

}  // namespace game
