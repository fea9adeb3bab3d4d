-- args: --set ads.reachable=false --frames 4000
-- Level 17 on the mountain road driven as a careful player drives it: the HUD's pedals and arrows through
-- the hit test, a 12 m/s cruise, along the first terrace, round the switchback under the next face, up the
-- ramp behind its rail and onto the second terrace, where the finish lies 10 m above the meadow. The run
-- takes every coin's task and the Starter's, so it earns three stars. (Levels past 10 have no tile in
-- this build's level select yet: the level is started by its operation, then driven by hand.)
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")

frames(2)
if state().screens.current == "gdprScreen" then tap("Canvas/Screens/Consent/Card/Continue") end
drive.chooseScheme("Arrows")
tap("Canvas/Screens/Garage/Play")
invoke("LevelManager.SetLevel", 17, false)
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 17 loads")
local s = state()
expect(s.level.map == "Mountain", "level 17 is on the mountain road, got " .. tostring(s.level.map))
expect(math.abs(drive.car(s).position[2] - 5) < 0.5, "the car starts on the first terrace, 5 m up")

drive.cruise = 12
s = drive.new(drive.onscreen):finish(60)
expect(s.screens.current == "levelCompletedScreen", "the stop on the second terrace completes the level, got "
       .. s.screens.current)
expect(s.course.checkpointsPassed == #s.course.checkpoints, "every gate, the ramp's among them, was driven through")
local car = drive.car(s)
expect(math.abs(car.position[2] - 10) < 0.5, "the car stands on the second terrace, 10 m up, at "
       .. car.position[2])
local stars, met, tasks = drive.starsAllowed(s)
expect(stars == 3, "the climb meets every task (" .. met .. " of " .. tasks .. ")")
expect(s.level.handler.StarsEarned == 3, "the level counts three stars, got " .. s.level.handler.StarsEarned)
frames(30)
expect(drive.starsShown() == 3, "the results light three stars, got " .. drive.starsShown())
expect(s.records.progress.totalCash == 9000, "level 17 pays 9,000, got " .. s.records.progress.totalCash)
