#include "game/gameplay/HighlightCheckpoint.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/tween/Tweens.h"

namespace game {

// Each activation starts a fresh tween from the present colour; one before Start has no sprite yet and
// does nothing.
void HighlightCheckpoint::Pulse() {
    engine::Tweens::ColorPingPong(_sprite.Get(), endColor, duration, engine::Ease::OutQuad);
}

void HighlightCheckpoint::Start() {
    _sprite = GetComponent<engine::SpriteRenderer>();
    Pulse();
}

void HighlightCheckpoint::OnEnable() {
    Pulse();
}

void HighlightCheckpoint::OnDisable() {
    engine::Tweens::PauseAll(_sprite.Get());
}

CD_REGISTER_COMPONENT(HighlightCheckpoint);

}  // namespace game
