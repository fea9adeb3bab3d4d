#include "game/gameplay/CollectableItem.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/CourseContact.h"
#include "game/gameplay/LevelManager.h"

namespace game {

void CollectableItem::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    gameObject().SetActive(false);
    isCollected = true;
    if (type == CollectableType::Coin) {
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->CoinCollected();
    }
    ShowCourseMessage(kCollectedMessage, true, kMessageSeconds);
}

CD_REGISTER_COMPONENT(CollectableItem);

}  // namespace game
