#pragma once
// A picture that steps through a list of sprites, one every cooldown seconds of game time (the loading
// screen's vehicles). It stands still while the game is paused; an empty list leaves the picture alone.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}  // namespace engine

namespace game {

class SwitchImagesHandler : public engine::Component {
  public:
    // Sprite names, shown in turn.
    std::vector<std::string> carImages;
    // Seconds of scaled time each picture stays.
    float cooldown = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int currentImage() const { return _currentImage; }

  private:
    engine::Weak<engine::Image> _image;
    bool _isAnimated = false;
    float _time = 0.0f;
    int _currentImage = 0;

  public:
    CD_FIELDS(SwitchImagesHandler, carImages, _image, _isAnimated, cooldown, _time, _currentImage)
};

}  // namespace game
