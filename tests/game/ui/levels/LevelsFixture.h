#pragma once
// What the level-select, results and level-info tests share over the shipped game scene: a tap through
// the real hit test, the state of a level tile, and the banner calls the screens made.

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/BannerCalls.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

// A finger down and up at the centre of Canvas/Screens/<path>, a frame each, as a player taps.
inline void Tap(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/" + path);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) throw std::runtime_error("nothing to tap at Canvas/Screens/" + path);
    const glm::vec2 centre = rect->ScreenRect().center();
    engine::Input& input = *game.scene.GetSystem<engine::Input>();
    input.QueuePointer(1, engine::TouchPhase::Began, centre);
    game.Frames(1);
    input.QueuePointer(1, engine::TouchPhase::Ended, centre);
    game.Frames(1);
}

inline engine::GameObject& At(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/" + path);
    if (!object) throw std::runtime_error("no object at Canvas/Screens/" + path);
    return *object;
}

// "Level Select/Levels/Grid/Level 2".
inline std::string Tile(int level) {
    return "Level Select/Levels/Grid/Level " + std::to_string(level);
}

// A tile as the player sees it: "open" or "locked", then its stars lit, "open 2".
inline std::string TileState(GameScene& game, int level) {
    const std::string tile = Tile(level);
    const bool locked = At(game, tile + "/Lock").activeSelf();
    const bool pressable = At(game, tile).GetComponent<engine::Button>()->interactable();
    if (locked == pressable) return "lock and button disagree";
    int stars = 0;
    for (int i = 1; i <= 3; ++i) stars += At(game, tile + "/Stars/Star " + std::to_string(i) + "/Earned").activeSelf();
    return std::string(locked ? "locked " : "open ") + std::to_string(stars);
}

}  // namespace game::testing
