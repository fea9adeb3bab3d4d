// The garage through the shipped scene: the buy button for a cash and a stars price, a purchase seen on
// the vehicle strip, the cash labels and the buttons, and the garage opened over a running level.

#include "engine/ui/Image.h"
#include "game/ui/VehicleSelectButtonHandler.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/BannerCalls.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The tests click through the garage by scene path and read the outcome from labels, icons and
// visible objects, checked against the roster, the progress and the session. This lookup throws on
// a missing path, and TextAt and Shown build on it; all paths are relative to Canvas/Screens, as
// in Click. Each case builds its own scene, since purchases and selections change state. In the
// banner test TakeBannerCalls also empties the record, so it has to run just before the step being
// checked.
engine::GameObject& At(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/" + path);
    if (!object) throw std::runtime_error("no object at Canvas/Screens/" + path);
    return *object;
}

// The object at the path must carry a Text component.
std::string TextAt(GameScene& game, const std::string& path) {
    return At(game, path).GetComponent<engine::Text>()->text();
}

// Asks for the whole hierarchy, so an object under a hidden parent counts as not shown even when
// its own flag is on.
bool Shown(GameScene& game, const std::string& path) {
    return At(game, path).activeInHierarchy();
}

// The price replaces the vehicle's own amount. The stars per level stay empty for the cash case,
// and the text is what the buy button must show.
struct PriceCase {
    const char* button;
    int vehicle;
    int price;
    std::vector<std::int32_t> levelsStars;
    const char* text;
    const char* icon;
};

TEST(GarageScreenTest, ALockedVehicleShowsItsPriceInItsCurrencyAndNoPlay) {
    // A cash price gets a thousands separator, 12500 as "12,500". A stars price shows earned over
    // needed: 3 + 3 + 2 + 3 + 1 = 12, so "12/30".
    const PriceCase cases[] = {
        {"Pick Pickup", GameScene::kCashCar, 12500, {}, "12,500", "coin"},
        {"Pick Rally", GameScene::kStarCar, 30, {3, 3, 2, 3, 1}, "12/30", "star"},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.text);
        GameScene game;
        // Price and stars are set before the click, because selecting the vehicle fills in the buy
        // button.
        game.vehicles[c.vehicle]->amount = c.price;
        game.progress().levelsStars = c.levelsStars;

        EXPECT_TRUE(Shown(game, std::string("Garage/") + c.button + "/Lock")) << "locked from the start";
        game.Click(std::string("Garage/") + c.button);
        EXPECT_EQ(TextAt(game, "Garage/Vehicle/Name"), game.vehicles[c.vehicle]->model);
        EXPECT_TRUE(Shown(game, "Garage/Buy"));
        EXPECT_FALSE(Shown(game, "Garage/Play"));
        EXPECT_EQ(TextAt(game, "Garage/Buy/Price"), c.text);
        EXPECT_EQ(At(game, "Garage/Buy/Icon").GetComponent<engine::Image>()->sprite(), c.icon);
        EXPECT_TRUE(Shown(game, std::string("Garage/") + c.button + "/Lock")) << "selecting does not unlock";
        // The selected and the driven vehicle are separate: a tap selects even a locked vehicle,
        // but driving stays with another one.
        EXPECT_EQ(game.roster->SelectedVehicleId, c.vehicle);
        EXPECT_NE(game.roster->DrivenVehicleId(), c.vehicle) << "a locked vehicle is not driven";
    }
}

TEST(GarageScreenTest, APurchaseUnlocksTheButtonTakesTheCashAndBringsBackPlay) {
    GameScene game;
    game.progress().totalCash = 10000;
    // The cash was written straight into the progress, so the labels need this call; the purchase
    // below must refresh them itself.
    game.ui->UpdateCashLabels();
    EXPECT_EQ(TextAt(game, "Garage/Cash/Amount"), "10,000");

    game.Click("Garage/Pick Pickup");
    game.Click("Garage/Buy");
    EXPECT_FALSE(Shown(game, "Garage/Pick Pickup/Lock"));
    EXPECT_TRUE(Shown(game, "Garage/Pick Rally/Lock")) << "only the bought vehicle's lock goes";
    // 10,000 less the price of 2,500.
    EXPECT_EQ(TextAt(game, "Garage/Cash/Amount"), "7,500");
    EXPECT_TRUE(Shown(game, "Garage/Play"));
    EXPECT_FALSE(Shown(game, "Garage/Buy"));
    EXPECT_EQ(game.roster->DrivenVehicleId(), GameScene::kCashCar);
    EXPECT_TRUE(game.prefs->inner.HasKey("ProgressData"));

    // The strip keeps working once the purchase is done: back to the free car and to the bought one.
    game.Click("Garage/Pick Starter");
    EXPECT_EQ(TextAt(game, "Garage/Vehicle/Name"), game.vehicles[0]->model);
    game.Click("Garage/Pick Pickup");
    EXPECT_TRUE(Shown(game, "Garage/Play"));
}

TEST(GarageScreenTest, TooLittleCashBuysNothing) {
    GameScene game;
    // One short of the price, the largest amount that must still be refused.
    game.progress().totalCash = GameScene::kCashPrice - 1;
    game.Click("Garage/Pick Pickup");
    game.Click("Garage/Buy");
    EXPECT_TRUE(Shown(game, "Garage/Pick Pickup/Lock"));
    EXPECT_TRUE(Shown(game, "Garage/Buy"));
    EXPECT_EQ(game.progress().totalCash, GameScene::kCashPrice - 1);
}

TEST(GarageScreenTest, OverARunningLevelTheLevelsBannerGoesFirstAndPlayReturnsToTheLevel) {
    GameScene game({.ads = true});
    game.ui->OpenScreenNamed("levelSelectScreen");
    // Discards the calls made by the scene's start and the level select, so the next take holds
    // only the garage's.
    TakeBannerCalls();
    game.ui->OpenScreenNamed("garageScreen");
    const std::string top = "LoadBannerAd(SMART_BANNER, top, True, 0)";
    EXPECT_EQ(TakeBannerCalls(), std::vector<std::string>{top}) << "from the menus only the top banner";
    EXPECT_TRUE(Shown(game, "Garage/Menu Header"));

    game.Play(1);
    ASSERT_EQ(game.Current(), "inGameScreen");
    TakeBannerCalls();
    game.Click("In Game/Garage");
    // The vectors are compared in order, so the level's banner must be hidden before the top one
    // is loaded.
    EXPECT_EQ(TakeBannerCalls(), (std::vector<std::string>{"HideBannerAd(False)", top}));
    EXPECT_EQ(game.Current(), "garageScreen");
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_FALSE(game.camera->enabled());
    EXPECT_TRUE(Shown(game, "Garage/Ingame Header"));
    EXPECT_FALSE(Shown(game, "Garage/Menu Header"));
    EXPECT_TRUE(Shown(game, "Garage/Showroom"));

    // With a level in progress Play goes back to it: the pause ends, the driving camera returns
    // and the showroom is put away.
    game.Click("Garage/Play");
    EXPECT_EQ(game.Current(), "inGameScreen");
    EXPECT_FALSE(game.session->IsPaused);
    EXPECT_TRUE(game.camera->enabled());
    EXPECT_FALSE(Shown(game, "Garage/Showroom"));
    EXPECT_TRUE(game.levels->isLevelInProgress);
}

}  // namespace
}  // namespace game::testing
