// The best run of each level: the first completed run is kept, a faster one replaces it, a slower or an
// unfinished one does not, and a damaged file gives no ghost and is replaced by the next finish.

#include "game/replay/BestRuns.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

ReplayRun Finish(int level, float time, ReplayRun::End end = ReplayRun::End::Completed) {
    ReplayRun run;
    run.level = level;
    run.AddStep(SettingsData::InputMethod::Arrows, 1.0f, 0.0f);
    run.outcome.steps = 1;
    run.outcome.end = end;
    run.outcome.time = time;
    run.outcome.stars = end == ReplayRun::End::Completed ? 2 : 0;
    return run;
}

TEST(BestRuns, KeepsTheFastestFinishOfEachLevel) {
    engine::testing::TempDir dir;
    BestRuns best(dir / "replays");
    struct Offer {
        ReplayRun run;
        bool kept;
        float bestAfter;
    };
    const std::vector<Offer> offers = {
        {Finish(1, 30.0f, ReplayRun::End::Left), false, -1.0f},  // an attempt left before the finish
        {Finish(1, 30.0f), true, 30.0f},                         // the first finish, into a new folder
        {Finish(1, 31.0f), false, 30.0f},                        // slower
        {Finish(1, 30.0f), false, 30.0f},                        // only as fast
        {Finish(1, 28.5f), true, 28.5f},                         // faster
        {Finish(1, 20.0f, ReplayRun::End::Quit), false, 28.5f},  // quit mid-level
        {Finish(2, 40.0f), true, 28.5f},                         // another level keeps its own
    };
    for (std::size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE("offer " + std::to_string(i));
        EXPECT_EQ(best.Offer(offers[i].run), offers[i].kept);
        const auto kept = best.Best(1);
        EXPECT_EQ(kept ? kept->outcome.time : -1.0f, offers[i].bestAfter);
    }
    ASSERT_TRUE(best.Best(2));
    EXPECT_EQ(best.Best(2)->outcome.time, 40.0f);
}

TEST(BestRuns, ADamagedFileGivesNoGhostAndTheNextFinishReplacesIt) {
    engine::testing::TempDir dir;
    BestRuns best(dir.Path());
    std::ofstream(best.FileOf(3), std::ios::binary) << "not a run";
    EXPECT_FALSE(best.Best(3));
    EXPECT_TRUE(best.Offer(Finish(3, 50.0f)));
    ASSERT_TRUE(best.Best(3));
    EXPECT_EQ(best.Best(3)->outcome.time, 50.0f);
}

}  // namespace
}  // namespace game
