-- args: --set ads.reachable=false --frames 12000
-- The results screen and the rating prompt, as a player meets them: level 1 driven to the finish shows
-- the reward, Collect shows the statistics; Restart plays it again, and the second completion of the
-- run brings the rating prompt over the statistics once the reward is collected; Not Now returns there.
local dir = debug.getinfo(1, "S").source:match("^@(.*/)")
local drive = dofile(dir .. "lib/drive.lua")
local screens = dofile(dir .. "lib/screens.lua")
local P = screens.paths

drive.start(1, "Arrows")

local function finishLevel()
  local s = drive.new(drive.onscreen):finish(60)
  expect(s.screens.current == "levelCompletedScreen" and s.session.IsPaused,
         "the stop in the finish zone shows the results, paused; got " .. s.screens.current)
  expect(active(P.results.reward) and not active(P.results.stats), "the reward comes first")
  expect(screens.control(P.results.collect, s).interactable, "Collect can be pressed")
  return s
end

local s = finishLevel()
expect(screens.shows("^1000$", s), "the reward screen shows the level's 1000")
screens.tap(P.results.collect, "levelCompletedScreen")
s = state()
expect(active(P.results.stats) and not active(P.results.reward), "Collect shows the statistics")
expect(screens.shows("^Score: %d+$", s), "with the score")
expect(s.screens.stack[#s.screens.stack] ~= "levelCompletedScreen", "no rating prompt after the first completion")

screens.tap(P.results.restart, "loadingScreen")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "the level starts again")
expect(screens.current() == "inGameScreen", "on the HUD")
finishLevel()
expect(state().level.currentSessionLevelCompleted == 2, "the second completion of the run")
screens.tap(P.results.collect, "ratingScreen")
s = state()
expect(s.screens.stack[#s.screens.stack] == "levelCompletedScreen", "the prompt is a modal over the results")
expect(s.session.currentSessionRatingPrompt, "asked once this run")
expect(active(P.rating.enjoying), "it starts by asking whether the player enjoys the game")
screens.tap(P.rating.notNow, "levelCompletedScreen")
expect(active(P.results.stats), "back on the statistics")

screens.tap(P.results.garage, "garageScreen")
expect(not state().session.IsInGame, "the garage button leaves the level")
