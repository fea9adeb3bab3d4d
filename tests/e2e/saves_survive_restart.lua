-- data: saves_survive
-- after: saves_survive
-- Second run: the record's readable fields are kept and its text copied aside; a skip bought for level
-- 1 and a completion of level 2, driven to the finish, whose reward would overflow the cash are both
-- saved as they happen.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
local function screen() return state().screens.current end

-- No interstitial between the levels; the rewarded advert that pays for the skip loads at once.
ads_outcome("interstitial", "no_fill")
ads_outcome("rewarded", "fill", 0)
frames(2)
local s = state()
expect(s.records.progress.totalCash == 2147483600, "the cash beside the bad field is kept, got " .. s.records.progress.totalCash)
expect(#s.vehicles.unlocked == 1 and s.vehicles.unlocked[1] == 0 and s.vehicles.driven == 0,
       "the bad vehicle list gives the starter alone, driven")
expect(prefs_get("ProgressData.unreadable") ~= nil, "the stored text is kept aside")
if screen() == "gdprScreen" then tap("Canvas/Screens/Consent/Card/Continue") end

-- The tilt scheme, so the keys steer.
drive.chooseScheme("Tilt")
tap("Canvas/Screens/Garage/Play")
tap("Canvas/Screens/Level Select/Levels/Grid/Level 1")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
-- The wreck itself is crash_repair's; here the repair screen is only set up, and the player skips
-- through it by watching the rewarded advert to its end.
expect(wait_until(function() return state().ads.rewarded.slots[1].ready end, 10), "a rewarded advert is ready")
invoke("UIManager.OpenScreen", "hpRestoreScreen")
tap("Canvas/Screens/Repair/Card/Skip")
expect(wait_until(function() return state().ads.screen.full_screen ~= nil end, 5), "the rewarded advert shows")
ads_finish()
expect(wait_until(function()
    local level = state().level
    return level.selectedLevelId == 2 and level.isLevelInProgress
end, 10), "the skip goes on to level 2")
expect(state().records.progress.levelsStars[1] == 0, "level 1 is opened without stars")

s = drive.new(drive.keys):finish(60)
expect(s.screens.current == "levelCompletedScreen", "level 2 is driven to the finish, on " .. s.screens.current)
expect(s.records.progress.totalCash == 2147483600, "the reward past the cash range is refused")
expect(s.records.progress.levelsStars[2] >= 1, "level 2's stars are recorded")
quit()
