#include "engine/tween/TweenSystem.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void TweenSystem::OnAfterUpdate(Scene& scene) {
    Advance(scene.time().deltaTime());
}

void TweenSystem::Advance(float seconds) {
    // Setters only write colours, so the list cannot change while it is walked.
    for (ColorTween& tween : tweens_) tween.Advance(seconds);
    std::erase_if(tweens_, [](const ColorTween& t) { return !t.alive(); });
}

TweenHandle TweenSystem::Add(ColorTween tween) {
    tween.SetId(++lastId_);
    tweens_.push_back(std::move(tween));
    return {lastId_};
}

void TweenSystem::PauseAll(const Component* target) {
    if (!target) return;
    for (ColorTween& t : tweens_) {
        if (t.target() == target) t.SetPaused(true);
    }
}

void TweenSystem::ResumeAll(const Component* target) {
    if (!target) return;
    for (ColorTween& t : tweens_) {
        if (t.target() == target) t.SetPaused(false);
    }
}

void TweenSystem::KillAll(const Component* target) {
    if (!target) return;
    for (ColorTween& t : tweens_) {
        if (t.target() == target) t.Kill();
    }
}

void TweenSystem::Kill(TweenHandle handle) {
    for (ColorTween& t : tweens_) {
        if (t.id() == handle.id) t.Kill();
    }
}

bool TweenSystem::IsAlive(TweenHandle handle) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const ColorTween& t) { return t.id() == handle.id && t.alive(); });
}

std::size_t TweenSystem::CountFor(const Component* target) const {
    if (!target) return 0;
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [&](const ColorTween& t) {
        return t.alive() && t.target() == target;
    }));
}

}  // namespace engine
