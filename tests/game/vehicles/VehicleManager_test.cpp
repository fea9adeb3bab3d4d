// The roster: the first selection, locked vehicles, buying for cash, star unlocks, prices, and swapping
// vehicles during a level.

#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Checks which vehicle the player has picked, which one is actually driven, and what it takes to
// bring the two together. Picking a locked vehicle moves only the selection; cash or enough stars
// unlocks it. Progress is written directly to set up a case, then the roster is used through its
// methods, the garage buttons or a completed level. Results are read from the roster, the garage
// texts, the stored save and the scene. Each test builds its own game, so an unlock or a purchase
// does not carry over.
TEST(Roster, AFreshStartDrivesVehicleZeroWithTheOthersLocked) {
    GameScene game;
    EXPECT_EQ(game.roster->SelectedVehicleId, 0);
    EXPECT_EQ(game.roster->DrivenVehicleId(), 0);
    EXPECT_EQ(game.chase->target.Get(), &game.vehicles[0]->gameObject());
    for (const VehicleInfo* vehicle : game.vehicles) {
        EXPECT_EQ(game.roster->IsVehicleUnlocked(vehicle->vehicleId), vehicle->vehicleId == 0);
        EXPECT_FALSE(vehicle->gameObject().activeSelf());  // until a level places it
    }
}

TEST(Roster, ALockedVehicleIsSelectedWhileThePreviousOneIsDriven) {
    GameScene game;
    game.Click("Garage/Pick Pickup");
    EXPECT_EQ(game.roster->SelectedVehicleId, GameScene::kCashCar);
    EXPECT_EQ(game.roster->DrivenVehicleId(), 0);
    EXPECT_FALSE(game.garage->playButton->activeSelf());
    EXPECT_TRUE(game.garage->buyButton->activeSelf());
    EXPECT_EQ(game.garage->menuVehicleTitle->text(), "Pickup");
}

TEST(Roster, BuyingWithExactlyThePriceLeavesNothingAndDrivesIt) {
    GameScene game;
    // Exactly the price, the edge at which a purchase must still succeed and leave 0.
    game.progress().totalCash = GameScene::kCashPrice;
    game.Click("Garage/Pick Pickup");
    EXPECT_EQ(game.garage->buyButtonText->text(), "2,500");
    game.Click("Garage/Buy");
    EXPECT_EQ(game.progress().totalCash, 0);
    EXPECT_TRUE(game.roster->IsVehicleUnlocked(GameScene::kCashCar));
    EXPECT_EQ(game.roster->DrivenVehicleId(), GameScene::kCashCar);
    EXPECT_TRUE(game.garage->playButton->activeSelf());
    EXPECT_FALSE(game.garage->buyButton->activeSelf());
    // Decodes what was stored, because the progress in memory would look right even if the
    // purchase had not been saved.
    const ProgressData saved =
        SaveDataManager::DecodeData(game.prefs->inner.GetString("ProgressData"), ProgressData{});
    EXPECT_TRUE(saved.unlockedCars[GameScene::kCashCar]);
    EXPECT_EQ(saved.totalCash, 0);
}

TEST(Roster, TooLittleCashChangesNothing) {
    GameScene game;
    game.progress().totalCash = GameScene::kCashPrice - 1;
    game.roster->SetVehicle(GameScene::kCashCar);
    // Calls the purchase directly, so the refusal must come from the roster and not from a button.
    // One unit short is enough to leave cash, lock and driven vehicle as they were.
    game.roster->BuyVehicle();
    EXPECT_EQ(game.progress().totalCash, GameScene::kCashPrice - 1);
    EXPECT_FALSE(game.roster->IsVehicleUnlocked(GameScene::kCashCar));
    EXPECT_EQ(game.roster->DrivenVehicleId(), 0);
}

TEST(Roster, StarsUnlockEveryVehicleTheyReachAndNameTheLast) {
    GameScene game;
    // The cash vehicle is priced at 2 stars here, which gives two star prices, 2 and 6, to pass
    // one after the other.
    game.vehicles[GameScene::kCashCar]->required = VehicleUnlockRequire::Stars;
    game.vehicles[GameScene::kCashCar]->amount = 2;
    game.progress().levelsStars = {2};
    EXPECT_EQ(game.vehicles[GameScene::kStarCar]->GetPrice(), "2/6");
    EXPECT_EQ(game.roster->CheckCarsWithStarsPrice(), std::make_pair(true, GameScene::kCashCar));
    game.progress().levelsStars = {3, 3};
    EXPECT_EQ(game.roster->CheckCarsWithStarsPrice(), std::make_pair(true, GameScene::kStarCar));
    // The total still covers both prices, but a vehicle already unlocked is not reported again, so
    // the same unlock is announced once.
    EXPECT_EQ(game.roster->CheckCarsWithStarsPrice(), std::make_pair(false, 0));
    EXPECT_EQ(game.progress().TotalStars(), GameScene::kStarPrice);  // stars are not spent
}

TEST(Roster, ALevelCompletionThatReachesAPriceUnlocksAndAnnouncesIt) {
    GameSceneOptions options;
    options.levels[2].tasks = [](engine::GameObject& root) { root.AddComponent<ScoreAddition>().score = -1; };
    GameScene game(options);
    // Three stars are half the price of 6, so the vehicle is still out of reach until the level
    // adds its own.
    game.progress().levelsStars = {3};
    game.Play(2);
    game.levels->LevelComplete();  // 3 more stars: the price of the star car
    EXPECT_TRUE(game.roster->IsVehicleUnlocked(GameScene::kStarCar));
    EXPECT_EQ(game.hud->unlockedVehicle().vehicleId, GameScene::kStarCar);
    EXPECT_TRUE(game.hud->unlockedVehicle().unlocked);
    EXPECT_EQ(game.strip->text(), "New car has been unlocked.");
}

TEST(Roster, PricesReadAsThePlayerSeesThem) {
    GameScene game;
    game.vehicles[GameScene::kStarCar]->amount = 15;
    // The first number is the sum over the levels, 3 + 2 + 2 = 7, and the second is the price.
    game.progress().levelsStars = {3, 2, 2};
    EXPECT_EQ(game.vehicles[GameScene::kStarCar]->GetPrice(), "7/15");
    game.vehicles[GameScene::kCashCar]->amount = 12500;
    EXPECT_EQ(game.vehicles[GameScene::kCashCar]->GetPrice(), "12,500");
    // A requirement that is neither stars nor cash gets a plain label, with the amount of 12500
    // left out.
    game.vehicles[GameScene::kCashCar]->required = static_cast<VehicleUnlockRequire>(7);
    EXPECT_EQ(game.vehicles[GameScene::kCashCar]->GetPrice(), "Buy");
}

TEST(Roster, SwitchingDuringALevelPutsTheNewVehicleWhereTheOldOneWas) {
    GameScene game;
    // Unlocked beforehand, since a locked vehicle would only be selected and the old one would
    // stay on the road.
    game.progress().unlockedCars[GameScene::kCashCar] = true;
    game.Play(1);
    engine::GameObject& old = game.vehicles[0]->gameObject();
    const glm::quat turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    old.transform().SetPositionAndRotation({12.0f, 0.4f, 34.0f}, turned);
    game.roster->SetVehicle(GameScene::kCashCar);
    engine::GameObject& next = game.vehicles[GameScene::kCashCar]->gameObject();
    EXPECT_FALSE(old.activeSelf());
    EXPECT_TRUE(next.activeSelf());
    // Position can be compared exactly because no frame runs after the switch, so physics has not
    // yet moved the new vehicle.
    EXPECT_EQ(next.transform().position(), glm::vec3(12.0f, 0.4f, 34.0f));
    EXPECT_NEAR(next.transform().heading(), 30.0f, 1e-3f);
    // The camera must follow the swap as well, or it would keep watching the vehicle that was just
    // deactivated.
    EXPECT_EQ(game.chase->target.Get(), &next);
}

}  // namespace
}  // namespace game::testing
