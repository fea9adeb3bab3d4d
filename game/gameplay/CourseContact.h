#pragma once
// What the course's trigger volumes share: only the player's vehicle sets them off, and they speak to the
// player through the in-game screen's message strip.

#include <string>

namespace engine {
class Collider;
}  // namespace engine

namespace game {

// The tag the vehicles' colliders carry.
inline constexpr const char* kPlayerTag = "Player";

bool IsPlayer(const engine::Collider& collider);

// The in-game message strip; nothing when the screens are not in this scene.
void ShowCourseMessage(const std::string& message, bool autohide, float seconds);
void HideCourseMessage();

}  // namespace game
