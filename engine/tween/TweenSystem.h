#pragma once
// Runs a scene's tweens: each frame after Update it advances them by the frame's scaled time (so they
// stand still while the time scale is 0) and drops those that ended. Add it to the scene before use:
// scene.AddSystem<engine::TweenSystem>(). Tweens::... is the front end.

#include "engine/core/SceneSystem.h"
#include "engine/tween/ColorTween.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Scene;

// Names one tween; 0 (the default) names none.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class TweenSystem : public SceneSystem {
  public:
    void OnAfterUpdate(Scene& scene) override;
    // Advances every tween by seconds (what OnAfterUpdate does with the frame's scaled time).
    void Advance(float seconds);

    // Takes a tween over and names it.
    TweenHandle Add(ColorTween tween);
    // Pause, resume or end every tween of a target (null: nothing).
    void PauseAll(const Component* target);
    void ResumeAll(const Component* target);
    void KillAll(const Component* target);
    // Ends one tween; a stale handle is ignored.
    void Kill(TweenHandle handle);
    // Whether the tween is still running (or paused).
    bool IsAlive(TweenHandle handle) const;
    // Live tweens of a target, paused ones included.
    std::size_t CountFor(const Component* target) const;
    std::size_t size() const { return tweens_.size(); }

  private:
    std::vector<ColorTween> tweens_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
