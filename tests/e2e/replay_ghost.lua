-- args: --set ads.reachable=false --frames 12000
-- The ghost car as a player meets it: level 1 driven to the finish through the HUD keeps its run as the
-- level's best; Restart from the results plays the level again with that run's ghost beside the car, a
-- see-through car without a collider that drives the recorded line on the level clock while the
-- player's car waits at the start, and passes no gate. A slower second finish keeps the first run.
local dir = debug.getinfo(1, "S").source:match("^@(.*/)")
local drive = dofile(dir .. "lib/drive.lua")
local screens = dofile(dir .. "lib/screens.lua")
local P = screens.paths

local function distance(a, b)
  return math.sqrt((a[1] - b[1]) ^ 2 + (a[3] - b[3]) ^ 2)
end

drive.start(1, "Arrows")
expect(state().replay.ghost == nil and state().replay.best == nil, "no ghost before the level was ever finished")
local s = drive.new(drive.onscreen):finish(60)
expect(s.screens.current == "levelCompletedScreen", "level 1 completed, got " .. s.screens.current)
local best = s.replay.best
expect(best and best.stars == 3 and math.abs(best.time - s.level.currentTime) < 1e-4,
       "the run is kept as the level's best")

screens.tap(P.results.collect, "levelCompletedScreen")
screens.tap(P.results.restart, "loadingScreen")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "the level starts again")
frames(2)
s = state()
local ghost = s.replay.ghost
expect(ghost, "the ghost drives beside the car")
expect(ghost.path:find(s.level.level, 1, true) == 1, "it belongs to the level: " .. ghost.path)
expect(ghost.colliders == 0, "it has no collider")
local start = drive.car(s).position
expect(distance(ghost.position, start) < 3, "it starts where the car starts")

-- The player waits at the start; the ghost drives its run on the level clock.
frames(300)
s = state()
expect(distance(drive.car(s).position, start) < 0.5, "the car waits at the start")
expect(distance(s.replay.ghost.position, start) > 40, "the ghost drives on, now " ..
       distance(s.replay.ghost.position, start) .. " m down the road")
expect(s.course.checkpointsPassed == 0, "the ghost passes no gate")

-- A slower finish does not replace the best run.
s = drive.new(drive.onscreen):finish(80)
expect(s.screens.current == "levelCompletedScreen", "completed again, got " .. s.screens.current)
expect(s.level.currentTime > best.time, "slower than the first run")
expect(state().replay.best.time == best.time, "the faster run stays the best")
