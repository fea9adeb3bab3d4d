#pragma once
// Runs a scene's tweens: each frame after Update it advances them by the frame's scaled time (so they
// stand still while the time scale is 0) or, for unscaled tweens, by real time, and drops those that
// ended. Completion callbacks may start, pause or kill tweens; tweens started during a frame's advance
// first move in the next frame. Add it to the scene before use: scene.AddSystem<engine::TweenSystem>().
// Tweens::... is the front end.
//
// Keys name tweens by what they work on: a component names its own tweens, a game object every tween on
// that object (its transform's and its components').

#include "engine/core/SceneSystem.h"
#include "engine/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Lifetime;
class Scene;

// Names one tween; 0 (the default) names none.
struct TweenHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class TweenSystem : public SceneSystem {
  public:
    void OnAfterUpdate(Scene& scene) override;
    // Advances every tween by seconds of scaled and of real time (what OnAfterUpdate does each frame).
    void Advance(float scaledSeconds, float unscaledSeconds);
    void Advance(float seconds) { Advance(seconds, seconds); }

    // Takes a tween over (writing its given start value) and names it.
    TweenHandle Add(Tween tween);
    // Pause, resume or end every tween of a key (null: nothing). A completing kill writes each end value
    // and calls each completion callback.
    void PauseAll(const Lifetime* key);
    void ResumeAll(const Lifetime* key);
    void KillAll(const Lifetime* key, bool complete = false);
    // Ends one tween; a stale handle is ignored.
    void Kill(TweenHandle handle, bool complete = false);
    // Whether the tween is still running (or paused).
    bool IsAlive(TweenHandle handle) const;
    // Live tweens of a key, paused ones included.
    std::size_t CountFor(const Lifetime* key) const;
    // Tweens held, ended ones not yet dropped included.
    std::size_t size() const { return tweens_.size() + added_.size(); }

  private:
    // Calls f on every tween. Callbacks run on the way (completions) may add tweens: those wait in
    // added_, so the lists never grow under a walk.
    template <typename F>
    void ForEach(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < tweens_.size(); ++i) f(tweens_[i]);
        for (std::size_t i = 0; i < added_.size(); ++i) f(added_[i]);
        --walking_;
    }
    const Tween* Find(TweenHandle handle) const;
    // Moves the tweens added during walks over to tweens_.
    void Merge();

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;
    int walking_ = 0;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
