/*
 * Registers the gameplay components under string names and binds chosen methods as named
 * operations. The task types name LevelAddition as their base and add no operations of their own.
 * The names are string literals, separate from the C++ identifiers, so renaming a class or method
 * in code does not change them.
 */
#include "game/gameplay/GameplayTypes.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/CertainCarAddition.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HPDamage.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/HiddenCollectablesAddition.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ScoreAddition.h"
#include "game/gameplay/TimeAddition.h"

namespace game {

void RegisterGameplayTypes(engine::TypeRegistry& types) {
    engine::RegisterType<LevelManager>(types, "LevelManager")
        .Operation("SetLevel", &LevelManager::SetLevel)
        .Operation("LoadLevel", &LevelManager::LoadLevel)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("ExitLevel", &LevelManager::ExitLevel)
        .Operation("ClearLevel", &LevelManager::ClearLevel)
        .Operation("LevelComplete", &LevelManager::LevelComplete)
        .Operation("CollectReward", &LevelManager::CollectReward)
        .Operation("TripleCash", &LevelManager::TripleCash)
        .Operation("TripleCashRewarded", &LevelManager::TripleCashRewarded)
        .Operation("SkipLevel", &LevelManager::SkipLevel)
        .Operation("SkipLevelRewarded", &LevelManager::SkipLevelRewarded)
        .Operation("CoinCollected", &LevelManager::CoinCollected);
    engine::RegisterType<LevelHandler>(types, "LevelHandler")
        .Operation("StarsEarned", &LevelHandler::StarsEarned)
        .Operation("GetTips", &LevelHandler::GetTips)
        .Operation("GetAdditionDescription", &LevelHandler::GetAdditionDescription);
    // These pointers name virtual methods, so a call through them runs the override of the actual
    // task: IsCompleted on a CertainCarAddition compares the selected vehicle with its carId.
    engine::RegisterType<LevelAddition>(types, "LevelAddition")
        .Operation("IsCompleted", &LevelAddition::IsCompleted)
        .Operation("GetDescriptionAndStats", &LevelAddition::GetDescriptionAndStats)
        .Operation("GetTipIfNotCompleted", &LevelAddition::GetTipIfNotCompleted);
    engine::RegisterType<HiddenCollectablesAddition>(types, "HiddenCollectablesAddition")
        .Base<LevelAddition>();
    engine::RegisterType<ScoreAddition>(types, "ScoreAddition").Base<LevelAddition>();
    engine::RegisterType<TimeAddition>(types, "TimeAddition").Base<LevelAddition>();
    engine::RegisterType<CertainCarAddition>(types, "CertainCarAddition").Base<LevelAddition>();
    // Registered without operations, since the class holds only its type and the collected flag.
    engine::RegisterType<CollectableItem>(types, "CollectableItem");
    // TakeDamage called by name passes the same checks as a real collision: with the default
    // minimum of 2, a magnitude of 1.5 costs nothing. The engine callbacks Awake, Start and Update
    // are not bound as operations.
    engine::RegisterType<HPManager>(types, "HPManager")
        .Operation("TakeDamage", &HPManager::TakeDamage)
        .Operation("QuickRepair", &HPManager::QuickRepair)
        .Operation("RestoreHP", &HPManager::RestoreHP)
        .Operation("UpdateHPBar", &HPManager::UpdateHPBar);
    // It has no fields to set; its work happens in the collision callback.
    engine::RegisterType<HPDamage>(types, "HPDamage");
}

}  // namespace game
