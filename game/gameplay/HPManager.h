#pragma once
// The driven vehicle's hit points: a hard, mainly horizontal collision costs one, then the vehicle is
// protected for a cooldown of game time. When none are left the repair screen opens; a quick repair
// for cash, a restart or a skip restores them. Damage carries over from level to level.

#include "engine/core/Component.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class Slider;
}

namespace game {

class HPManager : public engine::Component {
  public:
    // The bar shows 0 to this many points, whatever hpHits is.
    static constexpr int kBarScale = 3;

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<HPManager> Instance;

    // Scene values.
    bool IsEnabled = true;
    engine::Weak<engine::Slider> hpSlider;
    int hpHits = 3;
    float cooldownTimeMax = 2.0f;
    int cashToQuichRepair = 500;
    // Metres per second of relative speed below which a collision does not count.
    float minMagnitudeOnImpact = 2.0f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // One point off for a counted collision of that relative speed; the repair screen at none left.
    void TakeDamage(float magnitude);
    // Pays the repair and drives on, or tells the player the cash is short.
    void QuickRepair();
    void RestoreHP();
    // The points a replayed run started with (damage carries over from the level before).
    void SetHP(int hp);
    void UpdateHPBar();

    int currentHp() const { return _currentHp; }
    bool isOnCooldown() const { return _isOnCooldown; }
    float currentCooldownTime() const { return _currentCooldownTime; }

  private:
    int _currentHp = 3;
    bool _isOnCooldown = false;
    float _currentCooldownTime = 2.0f;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<HPManager>& type);
    CD_FIELDS(HPManager, IsEnabled, hpSlider, hpHits, cooldownTimeMax, cashToQuichRepair,
              minMagnitudeOnImpact, _currentHp, _isOnCooldown, _currentCooldownTime)
};

}  // namespace game
