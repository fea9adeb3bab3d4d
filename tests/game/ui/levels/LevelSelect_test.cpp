// The level select over the shipped scene: levels open one at a time (a tile is locked until the levels
// before it are finished or skipped), each open tile shows its level's stars, a locked tile cannot be
// tapped, the headers follow where the player came from, and the coming-soon notice stays once shown.

#include "game/ui/LevelSelectButtonHandler.h"
#include "tests/game/ui/levels/LevelsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

void OpenLevelSelect(GameScene& game) {
    game.ui->OpenScreenNamed("garageScreen");
    game.ui->OpenScreenNamed("levelSelectScreen");
}

TEST(LevelTiles, OpenOneAtATimeAndShowTheStoredStars) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> stars;
        const char* tiles[3];
    };
    const Case cases[] = {
        {"nothing played: only level 1", {}, {"open 0", "locked 0", "locked 0"}},
        {"level 1 won", {3}, {"open 3", "open 0", "locked 0"}},
        // A skipped level is opened with 0 stars: it opens the next and shows no stars.
        {"level 1 skipped", {0}, {"open 0", "open 0", "locked 0"}},
        {"level 1 won, level 2 skipped", {2, 0}, {"open 2", "open 0", "open 0"}},
        {"every shipped level played", {1, 2, 3}, {"open 1", "open 2", "open 3"}},
    };
    GameScene game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.progress().levelsStars = c.stars;
        OpenLevelSelect(game);
        for (int level = 1; level <= 3; ++level) EXPECT_EQ(TileState(game, level), c.tiles[level - 1]) << level;
    }
}

TEST(LevelTiles, ASkippedLevelCountsAsOpenedButNotCompleted) {
    GameScene game;
    game.progress().SetLevelStar(1, 0);
    OpenLevelSelect(game);
    game.Frames(1);  // the label starts following the progress
    EXPECT_EQ(game.progress().LevelsOpened(), 1);
    EXPECT_EQ(game.progress().LevelsCompleted(), 0);
    EXPECT_EQ(At(game, "Level Select/Completed").GetComponent<engine::Text>()->text(), "Completed 0/20");
    game.progress().SetLevelStar(2, 2);
    EXPECT_EQ(At(game, "Level Select/Completed").GetComponent<engine::Text>()->text(), "Completed 1/20");
}

TEST(LevelTiles, LevelZeroOrBelowIsAlwaysLocked) {
    GameScene game;
    game.progress().levelsStars = {3, 3, 3};
    auto& handler = *At(game, Tile(1)).GetComponent<LevelSelectButtonHandler>();
    for (const int id : {0, -1}) {
        handler.levelId = id;
        OpenLevelSelect(game);
        EXPECT_EQ(TileState(game, 1), "locked 0") << "levelId " << id << ": it never showed the stars";
    }
}

// A tile that becomes locked again (the progress was reset) keeps the stars it showed under the lock.
TEST(LevelTiles, ALockedTileKeepsTheStarsItShowed) {
    GameScene game;
    game.progress().levelsStars = {3, 2};
    OpenLevelSelect(game);
    EXPECT_EQ(TileState(game, 2), "open 2");
    game.progress().levelsStars.clear();
    OpenLevelSelect(game);
    EXPECT_EQ(TileState(game, 2), "locked 2");
    EXPECT_EQ(TileState(game, 1), "open 0");
}

// Before the lock, level 3 could be started with only level 1 done, and its stars were filed under
// level 2. A tap on the locked tile now does nothing; on an open one it loads that level.
TEST(LevelTiles, ATapOnALockedTileDoesNothing) {
    GameScene game;
    game.progress().levelsStars = {3};
    game.ui->OpenScreenNamed("garageScreen");
    Tap(game, "Garage/Play");
    ASSERT_EQ(game.Current(), "levelSelectScreen");
    Tap(game, Tile(3));
    EXPECT_EQ(game.Current(), "levelSelectScreen");
    EXPECT_FALSE(game.levels->loading());
    EXPECT_EQ(game.levels->selectedLevelId, 0);

    Tap(game, Tile(2));
    EXPECT_EQ(game.Current(), "loadingScreen");
    EXPECT_EQ(game.levels->selectedLevelId, 2);
}

// Each opening attaches the click once and each closing detaches it, however often the screen was shown:
// a repeated attachment would ask for the load again, refused with a warning while the first runs.
TEST(LevelTiles, ReopeningTheScreenDoesNotRepeatTheClick) {
    GameScene game;
    for (int i = 0; i < 3; ++i) OpenLevelSelect(game);
    game.TakeWarnings();
    At(game, Tile(1)).GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(game.levels->loading());
    EXPECT_EQ(game.levels->selectedLevelId, 1);
    EXPECT_EQ(game.TakeWarnings(), std::vector<std::string>{});
}

TEST(LevelSelect, HeadersFollowWhereThePlayerCameFrom) {
    GameScene game;
    OpenLevelSelect(game);
    EXPECT_TRUE(At(game, "Level Select/Menu Header").activeSelf());
    EXPECT_FALSE(At(game, "Level Select/Ingame Header").activeSelf());
    game.Play(1);
    game.ui->OpenScreenNamed("levelSelectScreen");
    EXPECT_FALSE(At(game, "Level Select/Menu Header").activeSelf());
    EXPECT_TRUE(At(game, "Level Select/Ingame Header").activeSelf());
}

TEST(LevelSelect, OpeningHidesTheBannerThenAsksForOneAtTheTop) {
    GameSceneOptions options;
    options.ads = true;
    GameScene game(options);
    game.ui->OpenScreenNamed("garageScreen");
    TakeBannerCalls();
    game.ui->OpenScreenNamed("levelSelectScreen");
    EXPECT_EQ(TakeBannerCalls(), (std::vector<std::string>{"HideBannerAd(False)", "LoadBannerAd(SMART_BANNER, top, True, 0)"}));
}

TEST(LevelSelect, ComingSoonOnceEveryLevelIsOpenedAndNeverHiddenAgain) {
    GameScene game;
    engine::GameObject& notice = At(game, "Level Select/Coming Soon");
    game.progress().levelsStars.assign(19, 3);
    OpenLevelSelect(game);
    EXPECT_FALSE(notice.activeSelf()) << "19 of 20";
    game.progress().levelsStars.push_back(0);  // the last one skipped still counts
    EXPECT_FALSE(notice.activeSelf()) << "only from the next opening on";
    OpenLevelSelect(game);
    EXPECT_TRUE(notice.activeSelf()) << "20 of 20";
    game.progress().levelsStars.clear();
    OpenLevelSelect(game);
    EXPECT_TRUE(notice.activeSelf()) << "stays for the rest of the run";
}

}  // namespace
}  // namespace game::testing
