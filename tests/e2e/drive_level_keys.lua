-- args: --set ads.reachable=false --frames 4000
-- Level 1 driven with the keyboard, in the tilt scheme: the up and down keys are the pedals, left and
-- right tilt the phone all the way, through the desktop bindings into the same value store; the car
-- goes through the gates into the finish zone and stops there, and the results show the stars the
-- tasks allow.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")

drive.start(1, "Tilt")
expect(state().input.scheme == "Tilt", "the tilt scheme")

local s = drive.new(drive.keys):finish(60)
expect(s.screens.current == "levelCompletedScreen", "the stop in the zone completes the level, got " .. s.screens.current)
expect(s.course.checkpointsPassed == #s.course.checkpoints and s.course.finish.triggered, "through every gate to the finish")
expect(s.input.Acceleration == 0 and s.ui.accelerometer.x == 0, "the keys let go of the pedal and the tilt")
local stars, met, tasks = drive.starsAllowed(s)
expect(stars == 3, "three coins within the minute meet every task, " .. met .. " of " .. tasks)
expect(s.records.progress.levelsStars[1] == stars and s.level.handler.StarsEarned == stars,
       "the stars stored are the " .. stars .. " the tasks allow, got " .. tostring(s.records.progress.levelsStars[1]))
frames(30)
expect(drive.starsShown() == stars, "the results light them, got " .. drive.starsShown())
