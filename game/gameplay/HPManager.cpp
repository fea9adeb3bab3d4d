/*
 * Keeps the hit points of the driven vehicle and the cooldown that follows each counted hit.
 * TakeDamage starts the cooldown and FixedUpdate runs it down; until then further hits are
 * ignored. At zero points the repair screen opens, and QuickRepair or RestoreHP fills the points
 * up again. The methods that change the points call UpdateHPBar afterwards, so the slider follows
 * them.
 */
#include "game/gameplay/HPManager.h"

#include "engine/core/Time.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Slider.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {
void HPManager::Awake() {
    Instance.Claim(*this, engine::Duplicates::DestroyComponent);
}

void HPManager::Start() {
    if (Instance != this) return;
    _currentHp = hpHits;
    _currentCooldownTime = cooldownTimeMax;
    UpdateHPBar();
}

// Counted in physics steps, where the collisions that cost points happen: a frame-time cooldown would end
// at a different step at another frame rate, and a replay could then take a hit the run did not.
void HPManager::FixedUpdate() {
    // The cooldown stands still while no level is being played, so protection left over from a hit
    // is not used up in the menus.
    if (!GameManager::InLevel() || !_isOnCooldown) return;
    _currentCooldownTime -= time().fixedDeltaTime();
    if (_currentCooldownTime <= 0.0f) {
        _isOnCooldown = false;
        _currentCooldownTime = cooldownTimeMax;
    }
}

void HPManager::TakeDamage(float magnitude) {
    // Each refusal returns before the cooldown starts, so a bump that is too soft does not protect
    // the vehicle from the hard one after it. A speed of exactly minMagnitudeOnImpact counts.
    if (!IsEnabled || !GameManager::InLevel() || _isOnCooldown || magnitude < minMagnitudeOnImpact) return;
    _isOnCooldown = true;
    --_currentHp;
    UpdateHPBar();
    if (_currentHp <= 0) {
        if (UIManager* ui = UIManager::Instance.Get()) ui->OpenScreenNamed("hpRestoreScreen");
    }
}

void HPManager::QuickRepair() {
    SaveDataManager* store = SaveDataManager::Instance.Get();
    // Having exactly the price is enough. Without a save manager the repair is refused with the
    // same message, and the points stay as they are.
    if (!store || store->progress.totalCash < cashToQuichRepair) {
        UIManager::ShowMessage("Not enough cash",
                               "Can't make quick repair. Need cash: " + std::to_string(cashToQuichRepair));
        return;
    }
    store->progress.ChangeCashAmount(-cashToQuichRepair);
    _currentHp = hpHits;
    UpdateHPBar();
    if (UIManager* ui = UIManager::Instance.Get()) ui->OpenScreenNamed("inGameScreen");
}

// Takes the value as given, without a range check, and does not open the repair screen even for
// zero.
void HPManager::SetHP(int hp) {
    _currentHp = hp;
    UpdateHPBar();
}

void HPManager::RestoreHP() {
    _currentHp = hpHits;
    UpdateHPBar();
}

// Uses the silent setter, so the slider's listeners are not told. With hpHits at 5 the bar stays
// at 3 until the third hit leaves 2 points.
void HPManager::UpdateHPBar() {
    if (engine::Slider* bar = hpSlider.Get())
        bar->SetValueWithoutNotify(static_cast<float>(std::clamp(_currentHp, 0, kBarScale)));
}

CD_REGISTER_COMPONENT(HPManager);

void HPManager::Describe(engine::ComponentType<HPManager>& type) {
    type.Operation("TakeDamage", &HPManager::TakeDamage)
        .Operation("QuickRepair", &HPManager::QuickRepair)
        .Operation("RestoreHP", &HPManager::RestoreHP)
        .Operation("UpdateHPBar", &HPManager::UpdateHPBar);
}

}  // namespace game
