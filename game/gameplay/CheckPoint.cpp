/*
 * When the player touches the gate, it deactivates its own object, marks itself as passed and
 * activates the next gate, if any.
 */
#include "game/gameplay/CheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/CourseContact.h"

namespace game {

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    gameObject().SetActive(false);
    checkPointChecked = true;
    if (CheckPoint* next = nextCheckPoint.Get()) next->gameObject().SetActive(true);
}

CD_REGISTER_COMPONENT(CheckPoint);

}  // namespace game
