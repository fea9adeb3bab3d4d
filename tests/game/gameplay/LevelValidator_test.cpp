// Level files that cannot be played are refused with one message per fault, naming the file, the object
// and the field: what the template reader refuses (unknown keys, references to nothing) and what makes
// a level unplayable (missing data, a chain of gates that is not a chain, tasks naming missing items, a
// start inside the finish, a map that does not exist). Every shipped level passes.
#include "game/gameplay/LevelValidator.h"

#include "engine/io/AssetsDir.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/PopupMessageManager.h"
#include "tests/engine/io/TempDir.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

// A playable level on the map Hills: two gates, a time task, a coin, a gem and a finish 50 m ahead.
constexpr const char* kLevel = R"({"name": "L",
 "components": {"LevelHandler": {"map": "Hills", "startPos": "Start", "nextLevelId": 2, "lastCheckPoint": "Gate 2"},
                "TimeAddition": {"timeToComplete": 60}},
 "children": [
   {"name": "Start", "transform": {"position": [0, 0.3, 0]}},
   {"name": "Gate 1", "components": {"CheckPoint": {"nextCheckPoint": "Gate 2"}}},
   {"name": "Gate 2", "active": false, "components": {"CheckPoint": {}}},
   {"name": "Coin", "components": {"CollectableItem": {"type": "Coin"}}},
   {"name": "Gem", "components": {"CollectableItem": {"type": "Hidden"}}},
   {"name": "Finish", "transform": {"position": [0, 0, 50]},
    "components": {"BoxCollider": {"size": [14, 3, 14], "isTrigger": true}, "LevelFinishPosition": {}}}
 ]})";

// Writes the level, with one piece of text replaced, as Levels/Level-<id>.json beside Maps/Hills.json.
void WriteLevel(const std::filesystem::path& assets, int id, const std::string& from, const std::string& to) {
    // Edits a copy of the base text, so each call starts again from the playable level and no
    // earlier replacement carries over.
    std::string level = kLevel;
    // An empty search text means the base level is written unchanged, which is how the playable
    // case and the mended file are made.
    if (!from.empty()) {
        // Only the first match is replaced, so the text searched for has to be specific enough to
        // hit the intended object: "nextCheckPoint": "Gate 2" finds Gate 1's field and not the
        // handler's lastCheckPoint.
        const auto at = level.find(from);
        // A fragment that no longer matches kLevel, even by a space or a line break, stops the
        // test here with its text. Without this the unedited level would be checked and the
        // mismatch would look like a validator failure.
        if (at == std::string::npos) throw std::logic_error("the level has no " + from);
        level.replace(at, from.size(), to);
    }
    // An output file stream does not create missing folders, so both must exist before the files
    // are opened.
    std::filesystem::create_directories(assets / "Levels");
    std::filesystem::create_directories(assets / "Maps");
    // The id goes into the file name only; the level's own name stays "L" and its nextLevelId
    // stays 2. The temporary stream closes at the end of the statement, so the text is on disk
    // before a loader reads it.
    std::ofstream(assets / ("Levels/Level-" + std::to_string(id) + ".json")) << level;
    // Hills is the one map in the folder, which is why a level that names Dunes is refused.
    std::ofstream(assets / "Maps/Hills.json") << R"({"name": "Hills"})";
}

// Runs one edited level through the validator and returns its messages as text. Each call has its
// own folder and loader, so no case can see the files or loaded templates of another.
std::vector<std::string> Problems(const std::string& from, const std::string& to) {
    const engine::testing::TempDir assets;
    WriteLevel(assets.Path(), 1, from, to);
    engine::TemplateLoader loader(assets.Path());
    std::vector<std::string> out;
    // The 3 is the vehicle count of the roster: ids 0 to 2 exist, so the case with carId 3 sits
    // just past the end.
    for (const auto& problem : ValidateLevelFile(loader, "Levels/Level-1", 3, nullptr)) out.push_back(problem.Text());
    return out;
}

TEST(LevelValidator, EachBrokenLevelGetsItsMessage) {
    // The control for the table below: since the unedited level gives no message, whatever a case
    // reports comes from its own replacement.
    EXPECT_EQ(Problems("", ""), std::vector<std::string>{}) << "the base level is playable";
    struct Case {
        const char* fault;
        std::string from, to;
        // The complete expected list in order. An extra, missing or reordered message fails the
        // case as surely as a wrong text.
        std::vector<std::string> problems;
    };
    // Messages about the level's top object put a colon after its name "L", while those about a
    // child go on with a slash and the child's name, as in "L/Gate 1: ".
    const std::string f = "Levels/Level-1.json: L: ";
    const std::string g = "Levels/Level-1.json: L/";
    // Each case makes one edit, but one edit may earn two messages: a Gate 3 that also names Gate
    // 2 is reported for the shared target and for being unreachable itself. In the start case the
    // finish moves to (4, 0, 5); with its 14 by 3 by 14 box it spans x -3 to 11, y -1.5 to 1.5 and
    // z -2 to 12, which contains the start at (0, 0.3, 0). At z 50 the box begins at 43, well
    // clear of it.
    const Case cases[] = {
        // What the reader refuses.
        {"unknown key", R"("nextLevelId": 2)", R"("nextLevelId": 2, "next": 3)",
         {f + "LevelHandler.next: unknown field (LevelHandler has basicScore, reward, startPos, map, nextLevelId, "
              "lastCheckPoint)"}},
        {"nextCheckPoint naming nothing", R"("nextCheckPoint": "Gate 2")", R"("nextCheckPoint": "Gate 9")",
         {g + "Gate 1: CheckPoint.nextCheckPoint: no object at path 'Gate 9'"}},
        {"task naming a missing item", R"("TimeAddition": {"timeToComplete": 60})",
         R"("HiddenCollectablesAddition": {"hiddenCollectables": ["Gem 2"]})",
         {f + "HiddenCollectablesAddition.hiddenCollectables: no object at path 'Gem 2'"}},
        // Missing data.
        {"no LevelHandler",
         R"("LevelHandler": {"map": "Hills", "startPos": "Start", "nextLevelId": 2, "lastCheckPoint": "Gate 2"},)", "",
         {f + "LevelHandler: missing: a level's top object carries its LevelHandler"}},
        {"missing map", R"("map": "Hills", )", "",
         {f + "LevelHandler.map: missing: the name of the map the level sits on (Maps/<map>)"}},
        {"map that does not exist", R"("map": "Hills")", R"("map": "Dunes")",
         {f + "LevelHandler.map: names the map 'Dunes', but there is no Maps/Dunes.json"}},
        {"missing startPos", R"("startPos": "Start", )", "",
         {f + "LevelHandler.startPos: missing: the object the vehicle starts at"}},
        {"next level 0", R"("nextLevelId": 2)", R"("nextLevelId": 0)",
         {f + "LevelHandler.nextLevelId: is 0: the next level's id (1 or more), or -1 for the last level"}},
        {"missing lastCheckPoint", R"(, "lastCheckPoint": "Gate 2")", "",
         {f + "LevelHandler.lastCheckPoint: missing: the final gate of the checkpoint chain"}},
        {"no task", R"(,
                "TimeAddition": {"timeToComplete": 60})", "",
         {f + "LevelHandler: no task: a level needs at least one LevelAddition component beside it"}},
        // The chain.
        {"a gate named twice", R"({"name": "Gate 2", "active": false, "components": {"CheckPoint": {}}})",
         R"({"name": "Gate 2", "active": false, "components": {"CheckPoint": {}}},
            {"name": "Gate 3", "active": false, "components": {"CheckPoint": {"nextCheckPoint": "Gate 2"}}})",
         {g + "Gate 3: CheckPoint.nextCheckPoint: names 'Gate 2', which 'Gate 1' names too: a gate follows one gate only",
          g + "Gate 3: CheckPoint: no chain reaches this gate: no gate names it, and the chain starts at 'Gate 1'"}},
        {"two gates of one name", R"({"name": "Coin")",
         R"({"name": "Gate 2", "active": false, "components": {"CheckPoint": {}}}, {"name": "Coin")",
         {g + "Gate 2: name: another gate has this path: a nextCheckPoint naming it reaches the first only",
          g + "Gate 2: CheckPoint: no chain reaches this gate: no gate names it, and the chain starts at 'Gate 1'"}},
        {"a cycle", R"("active": false, "components": {"CheckPoint": {}})",
         R"("active": false, "components": {"CheckPoint": {"nextCheckPoint": "Gate 1"}})",
         {g + "Gate 1: CheckPoint.nextCheckPoint: the gates form a cycle ('Gate 1' -> 'Gate 2' -> 'Gate 1'): "
              "the chain never ends"}},
        {"a gate no chain reaches", R"({"name": "Coin")",
         R"({"name": "Gate 3", "active": false, "components": {"CheckPoint": {}}}, {"name": "Coin")",
         {g + "Gate 3: CheckPoint: no chain reaches this gate: no gate names it, and the chain starts at 'Gate 1'"}},
        {"lastCheckPoint not the chain's end", R"("lastCheckPoint": "Gate 2")", R"("lastCheckPoint": "Gate 1")",
         {f + "LevelHandler.lastCheckPoint: names 'Gate 1', which is not the chain's end: its nextCheckPoint is "
              "'Gate 2'"}},
        {"first gate inactive", R"({"name": "Gate 1", )", R"({"name": "Gate 1", "active": false, )",
         {g + "Gate 1: active: the chain's first gate starts inactive, so no gate can ever be passed"}},
        {"later gate active", R"({"name": "Gate 2", "active": false, )", R"({"name": "Gate 2", )",
         {g + "Gate 2: active: a later gate must start inactive: the gate before it reveals it"}},
        // Tasks.
        {"hidden task naming a coin", R"("TimeAddition": {"timeToComplete": 60})",
         R"("HiddenCollectablesAddition": {"hiddenCollectables": ["Gem", "Coin"]})",
         {f + "HiddenCollectablesAddition.hiddenCollectables[1]: names the coin 'Coin': the task counts hidden items"}},
        {"car task naming a missing vehicle", R"("TimeAddition": {"timeToComplete": 60})",
         R"("CertainCarAddition": {"carId": 3})",
         {f + "CertainCarAddition.carId: names vehicle 3, but the roster has 3 vehicles (ids from 0)"}},
        // Start and finish.
        {"start inside the finish", R"("position": [0, 0, 50])", R"("position": [4, 0, 5])",
         {f + "LevelHandler.startPos: names 'Start', which lies inside the finish zone 'Finish'"}},
        {"no finish zone", R"(, "LevelFinishPosition": {})", "",
         {f + "LevelFinishPosition: missing: the level has no finish zone"}},
    };
    for (const Case& c : cases) {
        // All cases fail on the same source line, so the trace is what tells which fault was being
        // tried.
        SCOPED_TRACE(c.fault);
        // A non-fatal check, so one wrong message does not hide the results of the cases after it.
        EXPECT_EQ(Problems(c.from, c.to), c.problems);
    }
}

// Covers the same validation at play time: the fault found in the file must end in a logged
// warning, a message box and the garage, with cash and stars as they were, and must not stop a
// later attempt at the level.
TEST(LevelValidator, ABrokenLevelFileAtPlayTimeLeavesForTheGarageAndLosesNothing) {
    testing::GameScene game;
    const engine::testing::TempDir assets;
    WriteLevel(assets.Path(), 7, R"(, "lastCheckPoint": "Gate 2")", "");
    // Points the scene at the temporary folder, so level 7 is the broken file just written and not
    // a shipped one.
    engine::UseTemplateFiles(game.scene, std::make_shared<engine::TemplateLoader>(assets.Path()));
    // A copy, not a reference, so the later comparisons are against the values held before the
    // attempt.
    const ProgressData before = game.store->progress;
    // Discards what setting up the scene logged; the list taken later then covers the attempt
    // alone.
    testing::GameScene::TakeWarnings();
    game.Play(7);
    // Gives the game a second to run after the request before its state is examined.
    game.Seconds(1.0);
    const auto warnings = testing::GameScene::TakeWarnings();
    // Searches for the one line instead of comparing the whole list, so other warnings from the
    // run do not matter. The text is the validator's own message behind the "LevelManager: "
    // prefix.
    EXPECT_TRUE(std::find(warnings.begin(), warnings.end(),
                          "LevelManager: Levels/Level-7.json: L: LevelHandler.lastCheckPoint: missing: the final gate "
                          "of the checkpoint chain") != warnings.end());
    EXPECT_FALSE(game.session->IsInGame);
    EXPECT_EQ(game.Current(), "garageScreen");
    EXPECT_TRUE(game.box->visible()) << "the player is told";
    // No partly built level may stay behind as the current one, and the loading state must have
    // ended as well.
    EXPECT_EQ(game.levels->currentLevel(), nullptr);
    EXPECT_FALSE(game.levels->loading());
    EXPECT_EQ(game.store->progress.totalCash, before.totalCash);
    EXPECT_EQ(game.store->progress.levelsStars, before.levelsStars);
    // The same file mended plays.
    WriteLevel(assets.Path(), 7, "", "");
    // A new loader, so the mended text is read afresh and not through the one that has already
    // read the broken file.
    engine::UseTemplateFiles(game.scene, std::make_shared<engine::TemplateLoader>(assets.Path()));
    game.Play(7);
    // Playing in the same scene shows that the refusal left nothing behind that blocks the next
    // start.
    EXPECT_TRUE(game.levels->isLevelInProgress);
}

TEST(LevelValidator, EveryShippedLevelIsPlayable) {
    engine::TemplateLoader loader(engine::FindAssetsDir());
    std::vector<std::string> problems;
    for (const auto& problem : ValidateLevelFiles(loader, nullptr)) problems.push_back(problem.Text());
    // Comparing with an empty list, instead of only asking whether it is empty, prints every
    // problem text when a shipped level fails.
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
