-- args: --set ads.reachable=false --frames 4000
-- Level 1 driven the way a player drives it with the arrow scheme: the scheme picked on the controls
-- page, then the HUD's pedals and arrows held and let go through the real hit test, through the gates
-- (and the coins on the way) into the finish zone, stopped in its middle; the results show, and store,
-- the stars the level's tasks allow for that run.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")

drive.start(1, "Arrows")
expect(state().records.settings.inputMethod == "Arrows", "the arrow scheme is saved")
expect(state().input.scheme == "Arrows" and active("Canvas/Screens/In Game/Controls/Arrows/Left"),
       "the HUD shows the arrows")

local s = drive.new(drive.onscreen):finish(60)
expect(s.screens.current == "levelCompletedScreen", "the stop in the zone completes the level, got " .. s.screens.current)
local course = s.course
expect(course.checkpointsPassed == #course.checkpoints, "every gate was driven through")
expect(course.finish.triggered and course.finish.standingTime >= 0.75, "the car stood in the zone for 0.75 s")
local car = drive.car(s)
expect(math.abs(car.position[1] - course.finish.position[1]) <= course.finish.accuracyRadius[1]
       and math.abs(car.position[3] - course.finish.position[3]) <= course.finish.accuracyRadius[2],
       "it stands in the middle half of the zone")
expect(s.input.Acceleration == 0 and s.input.Rotate == 0, "every control is let go")

local stars, met, tasks = drive.starsAllowed(s)
expect(stars == 3, "the run meets every task (" .. met .. " of " .. tasks .. "): three coins within the minute")
expect(s.records.progress.levelsStars[1] == stars, "the stars stored, got " .. tostring(s.records.progress.levelsStars[1]))
expect(s.level.handler.StarsEarned == stars, "the level counts them as the tasks allow")
frames(30)
expect(drive.starsShown() == stars, "the results light " .. stars .. " stars, got " .. drive.starsShown())
expect(text("Canvas/Screens/Results/Card/Reward/Tips") == "Well Played!", "no task is missed")
expect(s.records.progress.totalCash == 1000, "the reward is paid")
tap("Canvas/Screens/Results/Card/Reward/Collect")
expect(text("Canvas/Screens/Results/Card/Stats/Numbers/Score") == "Score: 2620", "1.5 x (750 + 1000), got "
       .. text("Canvas/Screens/Results/Card/Stats/Numbers/Score"))
