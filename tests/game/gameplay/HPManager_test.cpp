// Hit points: which collisions count, the cooldown on game time, the repair screen at the third hit,
// the quick repair's price, and damage carried from level to level until a restart.

#include "engine/physics/Collision.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A collision of the driven vehicle with this impulse and relative speed, as the physics reports it.
void Hit(GameScene& game, glm::vec3 impulse, float speed) {
    engine::Collision collision;
    collision.impulse = impulse;
    collision.relativeVelocity = glm::vec3(speed, 0.0f, 0.0f);
    // The handler is called directly, without a physics step, so it sees exactly the impulse and
    // speed of the case. Neither the vehicle nor its HPDamage is checked for null, so a level must
    // be playing with a vehicle that has one.
    engine::VehicleController* vehicle = game.roster->currentVehicleController.Get();
    vehicle->GetComponent<HPDamage>()->OnCollisionEnter(collision);
}

TEST(HitPoints, ACollisionCountsFromTwoMetresPerSecondAndOnlyWhenMainlyHorizontal) {
    struct Case {
        glm::vec3 impulse;
        float speed;
        int hpAfter;
    };
    // The first two rows differ in speed alone, 1.9 against 2.0, so the bound itself already costs
    // a point. The row along negative z shows that either horizontal axis counts, whatever its
    // sign. In the landing row the horizontal part is about 361 (300 and 200 combined) against 900
    // vertical, so even 9 m/s does nothing.
    const Case cases[] = {
        {{800.0f, 100.0f, 0.0f}, 1.9f, 3},  {{800.0f, 100.0f, 0.0f}, 2.0f, 2},
        {{0.0f, 100.0f, -800.0f}, 6.0f, 2}, {{300.0f, 900.0f, 200.0f}, 9.0f, 3},  // a landing
        {{500.0f, 500.0f, 0.0f}, 9.0f, 3},  // a tie goes to the vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // A new game for each row starts at 3 points with no cooldown left from the row before.
        GameScene game;
        game.Play(1);
        Hit(game, c.impulse, c.speed);
        EXPECT_EQ(game.hp->currentHp(), c.hpAfter);
        EXPECT_EQ(game.hpBar->value(), static_cast<float>(c.hpAfter));
    }
}

TEST(HitPoints, AfterAHitTheVehicleIsProtectedForTwoSecondsOfGameTime) {
    // One gap falls inside the protection and one beyond it: after 1.0 s the second hit is ignored
    // and 2 points stay, after 2.5 s it counts and 1 stays.
    for (const double apart : {1.0, 2.5}) {
        SCOPED_TRACE(apart);
        GameScene game;
        game.Play(1);
        game.hp->TakeDamage(5.0f);
        game.Seconds(apart);
        game.hp->TakeDamage(5.0f);
        EXPECT_EQ(game.hp->currentHp(), apart < 2.0 ? 2 : 1);
    }
    GameScene paused;
    paused.Play(1);
    paused.hp->TakeDamage(5.0f);
    // Five seconds would outlast the cooldown more than twice if it ran on real time, so finding
    // it still active shows that the pause holds it.
    paused.session->SetPause(true);
    paused.Seconds(5.0);
    EXPECT_TRUE(paused.hp->isOnCooldown());
}

TEST(HitPoints, TheThirdHitOpensTheRepairScreenOverAPausedGame) {
    GameScene game;
    game.Play(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.Current(), "inGameScreen");
        game.hp->TakeDamage(5.0f);
        // 2.1 seconds outlast the two-second protection; with a shorter wait the next hit would be
        // ignored and three passes would not reach zero.
        game.Seconds(2.1);
    }
    EXPECT_EQ(game.Current(), "hpRestoreScreen");
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_EQ(game.hp->currentHp(), 0);
    EXPECT_EQ(game.hpBar->value(), 0.0f);
}

TEST(HitPoints, QuickRepairNeedsItsPrice) {
    // One below the price and exactly the price: 499 is refused with the points left at 0, 500 is
    // accepted and leaves no cash.
    for (const int cash : {499, 500}) {
        SCOPED_TRACE(cash);
        GameScene game;
        game.progress().totalCash = cash;
        game.Play(1);
        for (int i = 0; i < 3; ++i) {
            game.hp->TakeDamage(5.0f);
            game.Seconds(2.1);
        }
        game.ui->hpRestoreScreen->QuickRepair();
        if (cash < 500) {
            EXPECT_EQ(game.Current(), "hpRestoreScreen");
            EXPECT_TRUE(game.box->visible());
            EXPECT_EQ(game.box->title(), "Not enough cash");
            EXPECT_EQ(game.box->message(), "Can't make quick repair. Need cash: 500");
            EXPECT_EQ(game.hp->currentHp(), 0);
        } else {
            EXPECT_EQ(game.Current(), "inGameScreen");
            EXPECT_EQ(game.progress().totalCash, 0);
            EXPECT_EQ(game.hp->currentHp(), 3);
            EXPECT_FALSE(game.session->IsPaused);
            EXPECT_TRUE(game.ui->hpRestoreScreen->canClickButtons());
        }
    }
}

TEST(HitPoints, DamageCarriesToTheNextLevelAndARestartRestoresIt) {
    GameScene game;
    game.Play(1);
    game.hp->TakeDamage(5.0f);
    game.Seconds(2.1);
    game.hp->TakeDamage(5.0f);
    game.levels->LevelComplete();
    game.levels->NextLevel(false);
    game.Play(2);
    // The level is checked first, so the 1 point below (3 less two hits) is known to be read in
    // level 2.
    EXPECT_EQ(game.levels->selectedLevelId, 2);
    EXPECT_EQ(game.hp->currentHp(), 1);
    game.levels->RestartLevel(false);
    // No frame runs between the restart and this check, so the points must be back as soon as the
    // call returns.
    EXPECT_EQ(game.hp->currentHp(), 3);
}

TEST(HitPoints, NoDamageOutsideALevelOrWhenSwitchedOff) {
    GameScene game;
    game.hp->TakeDamage(5.0f);
    EXPECT_EQ(game.hp->currentHp(), 3);
    game.Play(1);
    // Switched off while level 1 is being played, so this flag and not the missing level has to
    // stop the second hit.
    game.hp->IsEnabled = false;
    game.hp->TakeDamage(5.0f);
    EXPECT_EQ(game.hp->currentHp(), 3);
}

}  // namespace
}  // namespace game::testing
