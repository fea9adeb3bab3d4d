// The progress record's operations and derived values, and the labels they refresh through the screen
// manager.
#include "tests/game/core/CoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace game {
namespace {

using testing::CoreScene;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The star list holds one entry for an opened level, level n at index n - 1, and the counts derive
// from it: opened is its length, completed the entries above zero, total the sum. The last case
// ends as {3, 2, 0}, so 3 opened, 2 completed and 5 stars. Level 7 in the far id case lands at
// index 1, as level 2, because the list never gets gaps.
TEST(ProgressDataTest, SetLevelStarOpensLevelsInOrderAndKeepsTheBestCount) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> calls;  // (levelId, stars)
        std::vector<int> levelsStars;
        int opened, completed, total;
    };
    const Case cases[] = {
        {"a skipped level is opened, not completed", {{1, 0}}, {0}, 1, 0, 0},
        {"a better replay replaces the count", {{1, 1}, {1, 3}}, {3}, 1, 1, 3},
        {"a worse replay keeps the best", {{1, 3}, {1, 1}}, {3}, 1, 1, 3},
        {"an equal replay keeps it", {{1, 2}, {1, 2}}, {2}, 1, 1, 2},
        {"a far id is appended after the last opened", {{1, 2}, {7, 1}}, {2, 1}, 2, 2, 3},
        {"skip then complete", {{1, 3}, {2, 0}, {2, 2}, {3, 0}}, {3, 2, 0}, 3, 2, 5},
    };
    for (const Case& c : cases) {
        CoreScene core;
        ProgressData& progress = core.store->progress;
        for (const auto& [id, stars] : c.calls) progress.SetLevelStar(id, stars);
        EXPECT_THAT(progress.levelsStars, ElementsAreArray(c.levelsStars)) << c.name;
        EXPECT_EQ(progress.LevelsOpened(), c.opened) << c.name;
        EXPECT_EQ(progress.LevelsCompleted(), c.completed) << c.name;
        EXPECT_EQ(progress.TotalStars(), c.total) << c.name;
        // Every call refreshes the labels, the last one with the final counts.
        ASSERT_EQ(core.completedLabels.size(), c.calls.size()) << c.name;
        // The pair is completed levels and the record's totalLevels, which is 20 by default and
        // does not depend on how many are opened.
        EXPECT_EQ(core.completedLabels.back(), std::make_pair(c.completed, 20)) << c.name;
        EXPECT_TRUE(core.prefs->Keys().empty()) << c.name << ": stars are saved with the next save";
    }
}

TEST(ProgressDataTest, GetLevelStarsGivesZeroForLevelsNotOpenedAndIdsBelowOne) {
    // Errors left over from earlier tests are drained first, so that the count of two below
    // belongs to these lookups alone.
    CoreScene::TakeErrors();
    ProgressData progress;
    progress.levelsStars = {3, 0, 2};
    struct Case {
        int levelId;
        int stars;
    };
    for (const Case c :
         {Case{1, 3}, Case{2, 0}, Case{3, 2}, Case{4, 0}, Case{100, 0}, Case{0, 0}, Case{-1, 0}}) {
        EXPECT_EQ(progress.GetLevelStars(c.levelId), c.stars) << "level " << c.levelId;
    }
    EXPECT_EQ(CoreScene::TakeErrors().size(), 2u) << "ids 0 and -1 are logged";

    CoreScene core;
    // The setter refuses an id below one as a whole: nothing is stored and the labels are not
    // refreshed.
    core.store->progress.SetLevelStar(0, 3);
    EXPECT_TRUE(core.store->progress.levelsStars.empty());
    EXPECT_TRUE(core.completedLabels.empty());
}

TEST(ProgressDataTest, ChangeCashAmountSavesAndRefreshesTheCashLabelsEvenForZero) {
    CoreScene core;
    ProgressData& progress = core.store->progress;
    progress.ChangeCashAmount(0);
    EXPECT_TRUE(core.prefs->inner.HasKey("ProgressData"));
    progress.ChangeCashAmount(1'000'000);
    // The balance may go below zero: 0 + 1,000,000 - 1,002,500 leaves -2,500, and the label keeps
    // both the sign and the thousands separator.
    progress.ChangeCashAmount(-1'002'500);
    EXPECT_THAT(core.cashTexts, ElementsAre("0", "1,000,000", "-2,500"));
    EXPECT_EQ(
        SaveDataManager::DecodeData(core.prefs->inner.GetString("ProgressData"), ProgressData{}).totalCash,
        -2500);

    // A change past the balance's range is refused, not wrapped round.
    progress.totalCash = INT_MAX - 1;
    // INT_MAX - 1 + 5 does not fit an int, and signed overflow is undefined in C++, so the sum has
    // to be checked before it is made. The refusal logs one error and leaves the labels at the
    // three texts already shown.
    progress.ChangeCashAmount(5);
    EXPECT_EQ(progress.totalCash, INT_MAX - 1);
    EXPECT_EQ(core.cashTexts.size(), 3u);
    EXPECT_EQ(CoreScene::TakeErrors().size(), 1u);
}

TEST(SettingsDataTest, EachControlSizeHasItsScale) {
    using Size = SettingsData::InputSize;
    EXPECT_FLOAT_EQ(SettingsData::SizeFactor(Size::Small), 0.8f);
    EXPECT_FLOAT_EQ(SettingsData::SizeFactor(Size::Medium), 1.0f);
    EXPECT_FLOAT_EQ(SettingsData::SizeFactor(Size::Large), 1.2f);
    // A stored size is a plain number and can lie outside the named values, so the lookup needs a
    // fallback, which is the medium scale.
    EXPECT_FLOAT_EQ(SettingsData::SizeFactor(static_cast<Size>(7)), 1.0f) << "a newer build's size";
}

}  // namespace
}  // namespace game
