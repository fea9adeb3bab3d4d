#pragma once
// The finish zone: a box trigger whose markings show whether the vehicle is welcome. Once the level's last
// checkpoint is passed, standing still in the middle half of the box for a while completes the level,
// once per attempt; the standing time adds up over the attempt, leaving the zone does not reset it.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class LevelFinishPosition : public engine::Component {
  public:
    // What the strip says while the route is not done; it stays until the vehicle leaves.
    static constexpr const char* kCheckpointsMissing = "You have to drive through all checkpoints.";
    // Forward speed (m/s) above which the vehicle is still driving in.
    static constexpr float kStandingSpeed = 0.01f;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float accuracyRadiusX() const { return _accuracyRadiusX; }
    float accuracyRadiusZ() const { return _accuracyRadiusZ; }
    float standingTime() const { return _deltaTime; }
    bool triggered() const { return _triggered; }
    // The colour the markings were last given.
    const glm::vec4& color() const { return painted_; }
    const glm::vec4& defaultColor() const { return _defaultColor; }
    const glm::vec4& onEnterColor() const { return _onEnterColor; }
    const glm::vec4& onInPositionColor() const { return _onInPositionColor; }

    const std::vector<engine::Weak<engine::SpriteRenderer>>& sprites() const { return _sprites; }

  private:
    void Paint(const glm::vec4& color);
    static bool LastCheckPointPassed();

    float _accuracyRadiusX = 0.0f;
    float _accuracyRadiusZ = 0.0f;
    float _delayBeforeComplete = 0.75f;
    glm::vec4 _defaultColor{1.0f, 230.0f / 255.0f, 0.0f, 1.0f};
    glm::vec4 _onEnterColor{1.0f, 136.0f / 255.0f, 0.0f, 1.0f};
    glm::vec4 _onInPositionColor{0.0f, 205.0f / 255.0f, 25.0f / 255.0f, 1.0f};
    bool _triggered = false;
    // The zone's markings: the sprites on its object and below, gathered when it wakes (a private field
    // is not template data here, and every sprite of the zone is one of its markings).
    std::vector<engine::Weak<engine::SpriteRenderer>> _sprites;
    float _deltaTime = 0.0f;
    glm::vec4 painted_ = _defaultColor;

  public:
    CD_FIELDS(LevelFinishPosition, _accuracyRadiusX, _accuracyRadiusZ, _delayBeforeComplete, _defaultColor,
              _onEnterColor, _onInPositionColor, _triggered, _sprites, _deltaTime)
};

}  // namespace game
