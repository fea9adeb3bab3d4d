#pragma once
// The tween front end, for popups and buttons (see Tween.h for the settings every tween takes):
// - Move: the anchored position of a RectTransform (anything with anchoredPosition()/SetAnchoredPosition),
//   MoveLocal: the local position of a Transform;
// - Scale: the local scale of a component's Transform (x and y, for the UI) or of a Transform;
// - Fade: the alpha of a CanvasGroup (anything with alpha()/SetAlpha) or the colour alpha of a graphic
//   (anything with color()/SetColor); Color: the whole colour; ColorPingPong: an endless back-and-forth;
// - Value: a float handed to a callback (a cash counter counting up, a scroll position);
// - pause, resume and kill by key: a component names its own tweens, a game object every tween on it.
// Each property has a form from the value it has when the tween begins, and one with a given start value.
// A null target does nothing and logs nothing; the tweens run on the scene's TweenSystem.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

template <typename T>
concept ColorTarget = std::is_base_of_v<Component, T> && requires(T& t, const glm::vec4& c) {
    { t.color() } -> std::convertible_to<glm::vec4>;
    t.SetColor(c);
};

template <typename T>
concept AlphaTarget = std::is_base_of_v<Component, T> && requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <typename T>
concept AnchoredTarget = std::is_base_of_v<Component, T> && requires(T& t, glm::vec2 p) {
    { t.anchoredPosition() } -> std::convertible_to<glm::vec2>;
    t.SetAnchoredPosition(p);
};

class Tweens {
  public:
    // --- Move ---
    template <AnchoredTarget T>
    static TweenHandle Move(T* rect, glm::vec2 to, float duration, TweenSettings settings = {}) {
        return MoveAnchored(rect, std::nullopt, to, duration, std::move(settings));
    }
    template <AnchoredTarget T>
    static TweenHandle Move(T* rect, glm::vec2 from, glm::vec2 to, float duration,
                            TweenSettings settings = {}) {
        return MoveAnchored(rect, glm::vec4(from, 0.0f, 0.0f), to, duration, std::move(settings));
    }
    static TweenHandle MoveLocal(Transform* transform, glm::vec3 to, float duration,
                                 TweenSettings settings = {}) {
        return OfTransform(transform, &Transform::localPosition, &Transform::SetLocalPosition, std::nullopt,
                           to, duration, std::move(settings));
    }
    static TweenHandle MoveLocal(Transform* transform, glm::vec3 from, glm::vec3 to, float duration,
                                 TweenSettings settings = {}) {
        return OfTransform(transform, &Transform::localPosition, &Transform::SetLocalPosition, from, to,
                           duration, std::move(settings));
    }

    // --- Scale --- (the UI forms keep z)
    static TweenHandle Scale(Component* target, glm::vec2 to, float duration, TweenSettings settings = {}) {
        return ScaleXy(target, std::nullopt, to, duration, std::move(settings));
    }
    static TweenHandle Scale(Component* target, glm::vec2 from, glm::vec2 to, float duration,
                             TweenSettings settings = {}) {
        return ScaleXy(target, from, to, duration, std::move(settings));
    }
    static TweenHandle Scale(Transform* transform, glm::vec3 to, float duration,
                             TweenSettings settings = {}) {
        return OfTransform(transform, &Transform::localScale, &Transform::SetLocalScale, std::nullopt, to,
                           duration, std::move(settings));
    }
    static TweenHandle Scale(Transform* transform, glm::vec3 from, glm::vec3 to, float duration,
                             TweenSettings settings = {}) {
        return OfTransform(transform, &Transform::localScale, &Transform::SetLocalScale, from, to, duration,
                           std::move(settings));
    }

    // --- Fade and colour --- (a graphic's fade changes only its alpha: a colour tween may run alongside)
    template <typename T>
    requires AlphaTarget<T> || ColorTarget<T>
    static TweenHandle Fade(T* target, float to, float duration, TweenSettings settings = {}) {
        return FadeFrom(target, std::nullopt, to, duration, std::move(settings));
    }
    template <typename T>
    requires AlphaTarget<T> || ColorTarget<T>
    static TweenHandle Fade(T* target, float from, float to, float duration, TweenSettings settings = {}) {
        return FadeFrom(target, glm::vec4(from), to, duration, std::move(settings));
    }
    template <ColorTarget T>
    static TweenHandle Color(T* target, const glm::vec4& to, float duration, TweenSettings settings = {}) {
        if (!target) return {};
        return Run(
            target, target->gameObject(), [target] { return glm::vec4(target->color()); },
            [target](const glm::vec4& c) { target->SetColor(c); }, std::nullopt, to, duration,
            std::move(settings));
    }
    // From the present colour to endColor and back without end (each repetition reverses direction). A
    // duration of 0 or less sets endColor at the next frame and ends (logged).
    template <ColorTarget T>
    static TweenHandle ColorPingPong(T* target, const glm::vec4& endColor, float durationSeconds,
                                     Ease ease = Ease::OutQuad) {
        if (!target) return {};
        if (!(durationSeconds > 0.0f)) WarnDuration(target->gameObject(), durationSeconds);
        return Color(target, endColor, durationSeconds,
                     {.ease = ease, .loops = -1, .loopType = LoopType::PingPong});
    }

    // --- Any value --- from..to through set, for as long as owner lives.
    static TweenHandle Value(Component* owner, float from, float to, float duration,
                             std::function<void(float)> set, TweenSettings settings = {});

    // --- By key --- (a component: its tweens; a game object: every tween on it). Null: nothing.
    static void PauseAll(const Component* key) { ForKey(key, &TweenSystem::PauseAll); }
    static void PauseAll(const GameObject* key) { ForKey(key, &TweenSystem::PauseAll); }
    static void ResumeAll(const Component* key) { ForKey(key, &TweenSystem::ResumeAll); }
    static void ResumeAll(const GameObject* key) { ForKey(key, &TweenSystem::ResumeAll); }
    // With complete, each tween first jumps to its end value and calls its completion callback.
    static void KillAll(const Component* key, bool complete = false);
    static void KillAll(const GameObject* key, bool complete = false);
    // Live tweens of key (paused ones included).
    static std::size_t Count(const Component* key);
    static std::size_t Count(const GameObject* key);

  private:
    // Hands one tween to the scene's system: target guards it, object is the game object it works on.
    static TweenHandle Run(Lifetime* target, GameObject& object, Tween::Getter get, Tween::Setter set,
                           std::optional<glm::vec4> from, const glm::vec4& to, float duration,
                           TweenSettings settings);
    static void WarnDuration(const GameObject& object, float duration);
    // A tween of one of a Transform's vectors, through its getter and setter.
    static TweenHandle OfTransform(Transform* transform, const glm::vec3& (Transform::*get)() const,
                                   void (Transform::*set)(const glm::vec3&), std::optional<glm::vec3> from,
                                   glm::vec3 to, float duration, TweenSettings settings);
    static TweenHandle ScaleXy(Component* target, std::optional<glm::vec2> from, glm::vec2 to, float duration,
                               TweenSettings settings);

    template <AnchoredTarget T>
    static TweenHandle MoveAnchored(T* rect, std::optional<glm::vec4> from, glm::vec2 to, float duration,
                                    TweenSettings settings) {
        if (!rect) return {};
        return Run(
            rect, rect->gameObject(),
            [rect] { return glm::vec4(glm::vec2(rect->anchoredPosition()), 0.0f, 0.0f); },
            [rect](const glm::vec4& v) { rect->SetAnchoredPosition(glm::vec2(v)); }, from,
            glm::vec4(to, 0.0f, 0.0f), duration, std::move(settings));
    }
    template <typename T>
    static TweenHandle FadeFrom(T* target, std::optional<glm::vec4> from, float to, float duration,
                                TweenSettings settings) {
        if (!target) return {};
        Tween::Getter get;
        Tween::Setter set;
        if constexpr (AlphaTarget<T>) {
            get = [target] { return glm::vec4(static_cast<float>(target->alpha())); };
            set = [target](const glm::vec4& v) { target->SetAlpha(v.x); };
        } else {
            get = [target] { return glm::vec4(glm::vec4(target->color()).a); };
            set = [target](const glm::vec4& v) {
                glm::vec4 c = target->color();
                c.a = v.x;
                target->SetColor(c);
            };
        }
        return Run(target, target->gameObject(), std::move(get), std::move(set), from, glm::vec4(to),
                   duration, std::move(settings));
    }
    template <typename Key>
    static void ForKey(const Key* key, void (TweenSystem::*call)(const Lifetime*)) {
        if (!key) return;
        if (TweenSystem* s = key->scene().template GetSystem<TweenSystem>()) (s->*call)(key);
    }
};

}  // namespace engine
