#pragma once
// An engine service that takes part in the frame (physics, input, audio, rendering). Systems are called in
// the order they were added, at the points of the frame named below.

namespace engine {

class Scene;

class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    // Start of the frame, before the main-thread queue: platform events, pointer input.
    virtual void OnFrameStart(Scene& /*scene*/) {}
    // After FixedUpdate of every component, once per fixed step; deltaTime is the step in seconds.
    virtual void OnFixedStep(Scene& /*scene*/, float /*deltaTime*/) {}
    // After Update, before routines: UI layout, audio bookkeeping.
    virtual void OnAfterUpdate(Scene& /*scene*/) {}
    // After the end-of-frame routines: drawing.
    virtual void OnRender(Scene& /*scene*/) {}
    // Whether something of this system's covers the game now, as another activity covers the app on a
    // phone (a full-screen advert). Asked before each frame; while any system says yes, the game's own
    // loop stands still for that frame (Scene::foregroundCovered).
    virtual bool CoversForeground(Scene& /*scene*/) { return false; }
    // When the scene shuts down, before the objects are destroyed.
    virtual void OnShutdown(Scene& /*scene*/) {}
};

}  // namespace engine
