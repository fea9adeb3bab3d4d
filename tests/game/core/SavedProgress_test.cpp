// Progress that must outlive the run: a bought skip, a completion the cash cannot take, and stored
// vehicle lists too short for the roster, each carried into a second run of the game.
#include "tests/game/GameFixture.h"

#include "engine/io/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace game::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Everything the first game owns goes with the inner block, so the second game can only know what
// was copied out of the preferences before the block closed.
TEST(SavedProgress, ABoughtSkipIsSavedAtOnce) {
    KeptPreferences kept;
    {
        GameScene game({.ads = true});
        game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill"});
        game.Play(1);
        game.levels->SkipLevel();
        game.Frames(2);
        ASSERT_TRUE(game.network->FinishFullScreen());  // watched to the end
        game.Frames(2);
        kept.Keep(*game.prefs);  // the run ends here: nothing else saved
    }
    GameScene next({.seed = kept.Seed()});
    // A skipped level gets an entry holding 0 stars. The entry alone makes the level count as
    // opened: one entry, so LevelsOpened() is 1.
    EXPECT_EQ(next.progress().levelsStars, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(next.progress().LevelsOpened(), 1);
}

TEST(SavedProgress, ACompletionWhoseRewardTheCashCannotTakeStillSavesItsStars) {
    // The 100 reward would end 50 past the largest int32. The expected balance is unchanged, so
    // the reward is refused whole and not cut down to the 50 that would still fit.
    constexpr std::int32_t kNearlyFull = std::numeric_limits<std::int32_t>::max() - 50;
    KeptPreferences kept;
    {
        GameScene game({.seed = [](engine::Preferences& prefs) {
            ProgressData progress;
            progress.totalCash = kNearlyFull;
            prefs.SetString("ProgressData", SaveDataManager::EncodeData(progress));
        }});
        game.Play(1);
        game.levels->LevelComplete();  // reward 100: past the range
        EXPECT_EQ(game.progress().totalCash, kNearlyFull);
        EXPECT_THAT(CoreScene::TakeErrors(), Contains(HasSubstr("would overflow the balance")));
        kept.Keep(*game.prefs);
    }
    GameScene next({.seed = kept.Seed()});
    EXPECT_EQ(next.progress().levelsStars, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(next.progress().totalCash, kNearlyFull);
}

TEST(SavedProgress, AVehicleListShorterThanTheRosterStillLetsThePlayerDriveTheStarter) {
    // An empty list, a starter marked locked and a starter marked owned: all three have to end in
    // the same state, so neither a missing slot 0 nor a false one may lock the player out.
    for (const char* stored : {R"({"unlockedCars":[]})", R"({"unlockedCars":[false]})",
                               R"({"unlockedCars":[true]})"}) {
        SCOPED_TRACE(stored);
        GameScene game({.seed = [&](engine::Preferences& prefs) {
            // The preference holds Base64 of JSON text, so the short list can be written by hand
            // without going through ProgressData.
            prefs.SetString("ProgressData", engine::Base64Encode(stored));
        }});
        EXPECT_EQ(game.roster->DrivenVehicleId(), 0) << "the starter is owned and driven";
        EXPECT_TRUE(game.roster->IsVehicleUnlocked(0));
        EXPECT_FALSE(game.roster->IsVehicleUnlocked(GameScene::kStarCar));
        // Loading fills the list up to the full number of slots, which keeps later lookups by
        // vehicle id inside it.
        EXPECT_EQ(game.progress().unlockedCars.size(), static_cast<std::size_t>(ProgressData::kDefaultCarSlots));
        game.garage->SetGarageVehicle(0);
        EXPECT_TRUE(game.garage->playButton->activeSelf()) << "Play is offered";
        EXPECT_THAT(CoreScene::TakeErrors(), Contains(HasSubstr("Preference \"ProgressData\": field \"unlockedCars\"")));
    }
}

}  // namespace
}  // namespace game::testing
