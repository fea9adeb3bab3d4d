/*
 * Forwards a component's requests to its object and scene through gameObject_, which is null until
 * GameObject::Attach sets it, so constructors must not use this forwarding.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
const Time& Component::time() const {
    return gameObject_->scene().time();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    // Not computed from enabled_ and the object's active flag: both can be true while this still
    // reads false, until OnEnable is called.
    return enableNotified_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active object can still start
    // routines.
    if (!gameObject_->activeInHierarchy() || destroyQueued_) {
        Log::Warning("routine not started: object \"{}\" is inactive or being destroyed",
                     gameObject_->path());
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    scene().routines().StopAll(this);
}

}  // namespace engine
