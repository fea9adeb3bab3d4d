#pragma once
// One tween: it takes a value from a start to an end over a duration along an easing curve and writes it
// through a setter, after an optional delay, once or in loops (each loop starting over, or ping-pong
// going back the way it came), then calls its completion callback. Values are glm::vec4 whatever they
// stand for (a float in x, a position in xy or xyz, a colour), so one core serves every property. The
// start value is read through the getter when the tween begins (after its delay), unless it was given:
// a given one is written as soon as the tween is added, so a delayed pop-in stays hidden until its turn.
// A tween ends by itself, without calling the setter or the callback, once its target is destroyed.

#include "engine/core/Weak.h"
#include "engine/tween/Easing.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

class GameObject;

enum class LoopType : int { Restart = 0, PingPong = 1 };
enum class TweenTime : int { Scaled = 0, Unscaled = 1 };

// How a tween runs. Every field has a default, so designated initialisers name the few that matter:
//   Tweens::Scale(rect, {1, 1}, 0.15f, {.ease = Ease::OutBack, .time = TweenTime::Unscaled});
struct TweenSettings {
    Ease ease = Ease::OutQuad;
    // Seconds before it begins (once, not before every loop).
    float delay = 0.0f;
    // Plays of the curve (0 counts as 1); any negative number repeats without end.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Unscaled time runs on while the game is paused (time scale 0): pause menus, popups.
    TweenTime time = TweenTime::Scaled;
    // Called once the last loop has written the end value, or on a kill that completes; not on a plain
    // kill nor when the target went away.
    std::function<void()> onComplete = nullptr;
};

class Tween {
  public:
    using Getter = std::function<glm::vec4()>;
    using Setter = std::function<void(const glm::vec4&)>;

    // target guards the getter and setter; object is the game object the tween works on (the target's
    // own, or the target itself), for killing every tween of an object.
    Tween(Weak<Lifetime> target, const GameObject* object, Getter get, Setter set,
          std::optional<glm::vec4> from, const glm::vec4& to, float durationSeconds, TweenSettings settings);

    // Writes a given start value; the system calls it when it takes the tween over.
    void Start();
    // Moves on by the frame's scaled and real seconds (using the one its settings pick) and writes the
    // value; false once it is over. A paused tween, or a step of 0 seconds, writes nothing.
    bool Advance(float scaledSeconds, float unscaledSeconds);
    // The value elapsedSeconds into the curve (delay excluded), from the start value it has now.
    glm::vec4 ValueAt(double elapsedSeconds) const;
    // Ends it; with complete, first writes the end value and calls onComplete.
    void Kill(bool complete = false);

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool alive() const { return !over_ && target_.Get() != nullptr; }
    // A component key names the tweens of that component; a game object key every tween on the object.
    bool Matches(const Lifetime* key) const;
    std::uint64_t id() const { return id_; }
    void SetId(std::uint64_t id) { id_ = id; }

  private:
    void Begin();
    // Where the last loop ends: the end value, or the start after an even number of ping-pong legs.
    glm::vec4 EndValue() const;
    void Finish();

    Weak<Lifetime> target_;
    // Lives as long as the target (it is the target or holds it), so never read once the tween is over.
    const GameObject* object_;
    Getter get_;
    Setter set_;
    std::optional<glm::vec4> givenFrom_;
    glm::vec4 from_{0.0f};
    glm::vec4 to_;
    float duration_;
    TweenSettings settings_;
    double delayLeft_;
    double elapsed_ = 0.0;
    bool begun_ = false;
    bool paused_ = false;
    bool over_ = false;
    std::uint64_t id_ = 0;
};

}  // namespace engine
