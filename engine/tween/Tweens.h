#pragma once
// The tween front end: an endless back-and-forth colour tween of anything with
// `glm::vec4 color() const` and `void SetColor(const glm::vec4&)` (sprite renderers, UI images), and
// pause, resume and kill by target. Runs on the scene's TweenSystem, on scaled time.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/ColorTween.h"
#include "engine/tween/TweenSystem.h"

#include <glm/vec4.hpp>

#include <concepts>
#include <type_traits>

namespace engine {

template <typename T>
concept ColorTarget = std::is_base_of_v<Component, T> && requires(T& t, const glm::vec4& c) {
    { t.color() } -> std::convertible_to<glm::vec4>;
    t.SetColor(c);
};

class Tweens {
  public:
    // Tweens target from its present colour to endColor over durationSeconds, back again, and so on
    // without end (each repetition reverses direction). A null target does nothing and logs nothing; a
    // duration of 0 or less sets endColor at the next frame and ends (logged). Throws std::logic_error when
    // the scene has no TweenSystem.
    template <ColorTarget T>
    static TweenHandle ColorPingPong(T* target, const glm::vec4& endColor, float durationSeconds,
                                     Ease ease = Ease::OutQuad) {
        if (!target) return {};
        TweenSystem& system = target->scene().template RequireSystem<TweenSystem>();
        if (!(durationSeconds > 0.0f))
            Log::Warning(
                "tween: colour tween of \"{}\": duration must be positive, got {}; it jumps to the end "
                "colour",
                target->gameObject().path(), durationSeconds);
        Component* base = target;
        return system.Add(ColorTween(
            Weak<Component>(base), [target](const glm::vec4& c) { target->SetColor(c); }, target->color(),
            endColor, durationSeconds, ease));
    }

    // Pause or resume every tween of target where it stands; end them for good. Null: nothing.
    static void PauseAll(const Component* target) {
        if (TweenSystem* s = SystemOf(target)) s->PauseAll(target);
    }
    static void ResumeAll(const Component* target) {
        if (TweenSystem* s = SystemOf(target)) s->ResumeAll(target);
    }
    static void KillAll(const Component* target) {
        if (TweenSystem* s = SystemOf(target)) s->KillAll(target);
    }
    // Live tweens of target (paused ones included).
    static std::size_t Count(const Component* target) {
        TweenSystem* s = SystemOf(target);
        return s ? s->CountFor(target) : 0;
    }

  private:
    // Without the system there are no tweens to find, so these never require it.
    static TweenSystem* SystemOf(const Component* target) {
        return target ? target->scene().GetSystem<TweenSystem>() : nullptr;
    }
};

}  // namespace engine
