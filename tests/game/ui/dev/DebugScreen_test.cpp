// The developer screen's tools through its buttons: relocking the vehicles, adding cash, resetting the
// saved data.

#include "game/ui/CashTextHandler.h"
#include "game/ui/DebugScreenHandler.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Presses the developer screen's tools in a full game scene and compares the result in three
// places: the progress in memory, the copy in the preferences and what the screens show. Each test
// prepares its progress first, then calls Open(), clicks one tool and reads the outcome. The path
// below serves both to open the screen and to recognise it as the current one.
constexpr const char* kScreen = "Canvas/Screens/Developer";

class DeveloperScreen : public ::testing::Test {
  protected:
    // The ASSERT returns only from this helper; the calling test would carry on after a failure.
    void Open() {
        game.ui->OpenModalScreenNamed(kScreen);
        ASSERT_EQ(game.Current(), kScreen);
        game.Frames(1);  // its labels start
    }
    // The texts of every cash label in the scene, shown or not.
    std::vector<std::string> CashLabels() {
        std::vector<std::string> texts;
        for (engine::GameObject* root : game.scene.Roots()) {
            for (const CashTextHandler* label : root->GetComponentsInChildren<CashTextHandler>(true))
                texts.push_back(label->gameObject().GetComponent<engine::Text>()->text());
        }
        return texts;
    }
    // Decodes the record straight from the preferences, so a change made only in memory shows up
    // as a mismatch.
    ProgressData Stored() {
        return SaveDataManager::DecodeData<ProgressData>(
            game.prefs->inner.GetString(SaveDataManager::KeyOf(SaveDataManager::SaveDataTypes::ProgressData), ""), {});
    }

    GameScene game;
};

// The driven vehicle loses its ownership like the others; what stays is the vehicle object itself,
// compared by pointer before and after the click.
TEST_F(DeveloperScreen, LockEverythingKeepsOnlyTheStarterAndTheDrivenVehicle) {
    struct Case {
        std::vector<bool> owned;
        std::vector<bool> after;
    };
    for (const Case& c : {Case{{true}, {true}}, Case{{true, true, true, true}, {true, false, false, false}}}) {
        SCOPED_TRACE(c.owned.size());
        game.progress().unlockedCars = c.owned;
        // Both cases share one scene, so each starts again from the starter on the road and in the
        // garage.
        game.roster->SetVehicle(0);
        game.garage->SetGarageVehicle(0);
        if (c.owned.size() > 1) {
            game.roster->SetVehicle(GameScene::kCashCar);
            game.garage->SetGarageVehicle(GameScene::kCashCar);
            // Play showing beforehand proves that the later switch to Buy comes from the click.
            ASSERT_TRUE(game.scene.FindByPath("Canvas/Screens/Garage/Play")->activeSelf());
        }
        const engine::VehicleController* driven = game.roster->currentVehicleController.Get();
        Open();
        game.Click("Developer/Tools/Lock Everything");
        EXPECT_EQ(game.progress().unlockedCars, c.after);
        EXPECT_EQ(Stored().unlockedCars, c.after);
        EXPECT_EQ(game.roster->currentVehicleController.Get(), driven);
        // Runs zero times for the single-entry list and checks ids 1 and 2 for the list of four.
        for (int id = 1; id < static_cast<int>(c.owned.size()) && id < 3; ++id)
            EXPECT_FALSE(game.roster->IsVehicleUnlocked(id)) << id;
        if (c.owned.size() > 1) {
            // The garage shows the vehicle on display for sale again.
            EXPECT_TRUE(game.scene.FindByPath("Canvas/Screens/Garage/Buy")->activeSelf());
            EXPECT_FALSE(game.scene.FindByPath("Canvas/Screens/Garage/Play")->activeSelf());
            EXPECT_EQ(game.scene.FindByPath("Canvas/Screens/Garage/Buy/Price")->GetComponent<engine::Text>()->text(),
                      "2,500");
        }
        // Closes the developer screen so that the next case can open it afresh.
        game.Click("Developer/Back");
    }
}

TEST_F(DeveloperScreen, AddCashShowsTheNewBalanceInEveryCashLabel) {
    game.progress().ChangeCashAmount(2500);
    Open();
    const std::vector<std::string> before = CashLabels();
    ASSERT_GE(before.size(), 2u) << "the garage's and the developer screen's";
    EXPECT_EQ(before, std::vector<std::string>(before.size(), "2,500"));
    game.Click("Developer/Tools/Add Cash");
    // 2,500 plus the tool's 100,000. Building the expected list from the earlier size also checks
    // that no label appeared or vanished.
    EXPECT_EQ(CashLabels(), std::vector<std::string>(before.size(), "102,500"));
    EXPECT_EQ(Stored().totalCash, 102500);
}

TEST_F(DeveloperScreen, ResetStartsFromFreshRecordsAndShowsThem) {
    // Cash, ownership, stars and input method are all changed before the reset, and saved, so it
    // has records to replace.
    game.progress().ChangeCashAmount(7000);
    game.progress().unlockedCars[GameScene::kCashCar] = true;
    game.progress().SetLevelStar(1, 3);
    game.store->settings.inputMethod = SettingsData::InputMethod::Tilt;
    game.store->SaveData();
    Open();
    game.Click("Developer/Tools/Reset Saved Data");
    EXPECT_EQ(game.progress().totalCash, 0);
    EXPECT_EQ(game.progress().unlockedCars, ProgressData::DefaultUnlockedCars());
    EXPECT_TRUE(game.progress().levelsStars.empty());
    EXPECT_EQ(game.store->settings.inputMethod, SettingsData{}.inputMethod);
    EXPECT_EQ(Stored().totalCash, 0);
    const std::vector<std::string> labels = CashLabels();
    EXPECT_EQ(labels, std::vector<std::string>(labels.size(), "0"));
}

}  // namespace
}  // namespace game::testing
