#pragma once
// Moves the clocks of the analytics service and the Android device stand-ins on with the scene's real
// time, once per frame after Update, so their completions land on a known frame (repeatable headless).

#include "engine/core/SceneSystem.h"

namespace game {

class PlatformClockSystem final : public engine::SceneSystem {
  public:
    void OnAfterUpdate(engine::Scene& scene) override;
};

}  // namespace game
