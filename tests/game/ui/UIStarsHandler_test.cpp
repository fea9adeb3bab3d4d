// Which of a star row's objects show for a star count: the first three only, none for 0 or less, and the
// count stored for a level when the row reads it itself.

#include "game/ui/UIStarsHandler.h"
#include "tests/game/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

// A row of four star objects: a fourth one is past what a row uses and must be left as it is.
struct StarRow {
    explicit StarRow(engine::Scene& scene) {
        auto batch = scene.BeginBatch();
        engine::GameObject& row = scene.CreateObject("Stars");
        handler = &row.AddComponent<UIStarsHandler>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& star = scene.CreateObject("Star " + std::to_string(i), &row);
            stars.push_back(&star);
            handler->completedStars.emplace_back(&star);
        }
    }
    // "1" for a shown star, "0" for a hidden one, in order.
    std::string Shown() const {
        std::string shown;
        for (const engine::GameObject* star : stars) shown += star->activeSelf() ? '1' : '0';
        return shown;
    }

    UIStarsHandler* handler = nullptr;
    std::vector<engine::GameObject*> stars;
};

TEST(Stars, ExactlyTheFirstCountOfTheThreeStarsShow) {
    struct Case {
        int count;
        const char* shown;  // the fourth object stays shown: it is not one of the row's stars
    };
    const Case cases[] = {{-5, "0001"}, {-1, "0001"}, {0, "0001"}, {1, "1001"},
                          {2, "1101"},  {3, "1111"},  {4, "1111"}, {1000, "1111"}};
    CoreScene core;
    StarRow row(core.scene);
    for (const Case& c : cases) {
        // From both ends, so a star a count leaves alone still shows what it should.
        row.handler->SetStars(3);
        row.handler->SetStars(c.count);
        EXPECT_EQ(row.Shown(), c.shown) << "from three stars to " << c.count;
        row.handler->SetStars(0);
        row.handler->SetStars(c.count);
        EXPECT_EQ(row.Shown(), c.shown) << "from no stars to " << c.count;
    }
}

TEST(Stars, ARowWithFewerObjectsShowsWhatItHas) {
    CoreScene core;
    StarRow row(core.scene);
    row.handler->completedStars.resize(2);
    row.stars[2]->SetActive(false);
    row.handler->SetStars(3);
    EXPECT_EQ(row.Shown(), "1101");
}

TEST(Stars, AutoSetStarsShowsTheLevelsStoredStars) {
    CoreScene core;
    core.store->progress.levelsStars = {3, 1, 0};
    StarRow row(core.scene);
    const std::pair<int, const char*> cases[] = {{1, "1111"}, {2, "1001"}, {3, "0001"}, {4, "0001"}};
    for (const auto& [level, shown] : cases) {
        row.handler->SetStars(3);
        row.handler->AutoSetStars(level);
        EXPECT_EQ(row.Shown(), shown) << "level " << level;
    }
}

}  // namespace
}  // namespace game::testing
