-- The interstitial asked for at level start, with the default advert settings: a player taps through to
-- level 1, the wait screen and then the advert come up over the game, and the level clock reads 0 the
-- whole time they are up (the game stands still under a full-screen advert, as on the phone); once the
-- player closes it the level starts and its clock runs.
local function screen() return state().screens.current end
local function fullScreen() return state().ads.screen.full_screen end

frames(2)
expect(screen() == "gdprScreen", "a new player is asked for consent first, got " .. screen())
tap("Canvas/Screens/Consent/Card/Continue")
expect(wait_until(function() return state().ads.interstitial.slots[1].ready end, 10),
       "the interstitial preloads")

-- The two generic verbs, on the ad layer.
local managers = objects("AdMob_Manager")
expect(#managers == 1 and managers[1] == "AdManager", "one ad manager, on AdManager")
local waitScreens = objects("AdWaitScreen")
expect(#waitScreens == 1 and waitScreens[1] == "AdManager/Interstitial Wait Screen", "its wait screen")
expect(not active_self(waitScreens[1]), "the wait screen starts switched off")

tap("Canvas/Screens/Garage/Play")
tap("Canvas/Screens/Level Select/Levels/Grid/Level 1")
expect(screen() == "loadingScreen", "a level tile opens the loading screen")
expect(wait_until(function() return state().ads.interstitial.wait_screen end, 10), "the wait screen comes up")
expect(active_self(waitScreens[1]) and active(waitScreens[1]), "its object is switched on")
expect(wait_until(function() return fullScreen() ~= nil end, 5), "then the advert")
expect(fullScreen().format == "interstitial", "an interstitial, got " .. fullScreen().format)

-- Read the clock every 10 frames while the advert is up and its close button is not yet there.
local checks = 0
while not fullScreen().close_button do
  local s = state()
  expect(s.level.currentTime == 0, "the level clock stays 0 under the advert, read " .. s.level.currentTime)
  expect(not s.level.isLevelInProgress, "the level waits behind the advert")
  expect(not s.session.IsPaused and s.time_scale == 1, "the session's pause is the game's own")
  checks = checks + 1
  frames(10)
end
expect(checks >= 10, "the advert was up for at least 10 reads, " .. checks)
expect(fullScreen().elapsed >= 2, "its own clock ran to the close button, " .. fullScreen().elapsed)
expect(state().level.currentTime == 0, "still 0 when the close button shows")

ads_close()
expect(wait_until(function() return state().level.isLevelInProgress end, 5), "the level starts once it closed")
local s = state()
expect(s.ads.screen.full_screen == nil and not s.ads.interstitial.wait_screen, "the advert and its wait screen are gone")
expect(s.level.currentTime < 0.05, "the clock starts from 0, read " .. s.level.currentTime)
expect(s.screens.current == "inGameScreen" and s.level.clock == "00:00", "the HUD shows 00:00")
seconds(2.5)
s = state()
expect(math.abs(s.level.currentTime - 2.5) < 0.05, "then it runs, read " .. s.level.currentTime)
expect(s.level.clock == "00:02", "and the HUD's timer follows, read " .. s.level.clock)
