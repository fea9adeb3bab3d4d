-- data: saves_survive
-- args: --set ads.reachable=false
-- Saved progress that must outlive the run, first of three runs on one data folder: a stored progress
-- record with one unreadable field (saves_survive_restart.lua reads it, buys a skip and completes a
-- level whose reward the cash cannot take; saves_survive_check.lua sees all of it kept).
local base64 = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/base64.lua")

frames(2)
-- unlockedCars of integers cannot be read as flags; the cash beside it can.
prefs_set("ProgressData", base64('{"totalLevels":20,"totalCash":2147483600,"unlockedCars":[1,0],"levelsStars":[]}'))
quit()
