/*
 * Builds tweens from engine objects and hands them to the scene's TweenSystem. Each builder packs
 * its value into a vec4, wraps the property in getter and setter lambdas and passes them to Run,
 * which adds the weak target that guards them. The lambdas hold raw pointers, so that target must
 * not outlive what they point to. The key functions go the other way, from a component or game
 * object to its scene's system.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"

namespace engine {

TweenHandle Tweens::Run(Lifetime* target, GameObject& object, Tween::Getter get, Tween::Setter set,
                        std::optional<glm::vec4> from, const glm::vec4& to, float duration,
                        TweenSettings settings) {
    // Starting a tween needs the system, so it is required here, while the kill and count
    // functions only look it up and treat its absence as having no tweens.
    TweenSystem& system = object.scene().RequireSystem<TweenSystem>();
    return system.Add(Tween(Weak<Lifetime>(target), &object, std::move(get), std::move(set), from, to,
                             duration, std::move(settings)));
}

void Tweens::WarnDuration(const GameObject& object, float duration) {
    Log::Warning(
        "tween: colour tween of \"{}\": duration must be positive, got {}; it jumps to the end colour",
        object.path(), duration);
}

// Taking the accessors as member pointers lets one function serve both position and scale.
TweenHandle Tweens::OfTransform(Transform* transform, const glm::vec3& (Transform::*get)() const,
                                void (Transform::*set)(const glm::vec3&), std::optional<glm::vec3> from,
                                glm::vec3 to, float duration, TweenSettings settings) {
    if (!transform) return {};
    GameObject& object = transform->gameObject();
    const auto start = from ? std::optional<glm::vec4>(glm::vec4(*from, 0.0f)) : std::nullopt;
    // The game object is passed as target and object alike, so these tweens match its key and not
    // that of a component.
    return Run(
        &object, object, [transform, get] { return glm::vec4((transform->*get)(), 0.0f); },
        [transform, set](const glm::vec4& v) { (transform->*set)(glm::vec3(v)); }, start, glm::vec4(to, 0.0f),
        duration, std::move(settings));
}

TweenHandle Tweens::ScaleXy(Component* target, std::optional<glm::vec2> from, glm::vec2 to, float duration,
                            TweenSettings settings) {
    if (!target) return {};
    // The tween is guarded by and keyed to the component, though it writes to the transform: it
    // ends when the component is destroyed, even if the game object lives on.
    Transform* transform = &target->transform();
    const auto start = from ? std::optional<glm::vec4>(glm::vec4(*from, 0.0f, 0.0f)) : std::nullopt;
    return Run(
        target, target->gameObject(), [transform] { return glm::vec4(transform->localScale(), 0.0f); },
        [transform](const glm::vec4& v) {
            // z is read afresh at each write, so a change made to it elsewhere during the tween is
            // kept.
            transform->SetLocalScale({v.x, v.y, transform->localScale().z});
        },
        start, glm::vec4(to, 0.0f, 0.0f), duration, std::move(settings));
}

TweenHandle Tweens::Value(Component* owner, float from, float to, float duration,
                          std::function<void(float)> set, TweenSettings settings) {
    // An empty function is refused here because calling it later, on the first write, would throw.
    if (!owner || !set) return {};
    // The getter can be null because a start value is always given, and Begin calls the getter
    // only without one. The float fills all four components, of which the setter reads x.
    return Run(
        owner, owner->gameObject(), nullptr, [set = std::move(set)](const glm::vec4& v) { set(v.x); },
        glm::vec4(from), glm::vec4(to), duration, std::move(settings));
}

void Tweens::KillAll(const Component* key, bool complete) {
    if (!key) return;
    if (TweenSystem* s = key->scene().GetSystem<TweenSystem>()) s->KillAll(key, complete);
}

void Tweens::KillAll(const GameObject* key, bool complete) {
    if (!key) return;
    if (TweenSystem* s = key->scene().GetSystem<TweenSystem>()) s->KillAll(key, complete);
}

std::size_t Tweens::Count(const Component* key) {
    TweenSystem* s = key ? key->scene().GetSystem<TweenSystem>() : nullptr;
    return s ? s->CountFor(key) : 0;
}

std::size_t Tweens::Count(const GameObject* key) {
    TweenSystem* s = key ? key->scene().GetSystem<TweenSystem>() : nullptr;
    return s ? s->CountFor(key) : 0;
}

}  // namespace engine
