-- The instruction-count run of a level being played: level 1 started from the level select's call and
-- driven by the autopilot to its finish (about 1,370 frames of the virtual clock, the loading included,
-- as a player waits through it). bench/check counts only what the frames run.
frames(1)  -- the scene starts in its first frame
local result = autopilot({level = 1})
assert(result.completed, "level 1 was not finished: " .. tostring(result.reason))
