-- Plays up to one level the way a player gets there, for tools/record-replays (run with --record): from
-- a fresh start into level 1, through the HUD's pedals and arrows (tests/e2e/lib/drive.lua) into each
-- finish zone, then the results' Collect and Next on to the following level, until the level the global
-- `level` names (the tool sets it) is completed. The recording keeps the last completed attempt: that
-- level's.
local dir = debug.getinfo(1, "S").source:match("^@(.*/)") .. "../e2e/lib/"
local drive = dofile(dir .. "drive.lua")
local screens = dofile(dir .. "screens.lua")
local P = screens.paths

drive.start(1, "Arrows")
for played = 1, level do
  if played > 1 then
    screens.tap(P.results.collect)
    if screens.current() == "ratingScreen" then screens.tap(P.rating.notNow, "levelCompletedScreen") end
    screens.tap(P.results.next, "loadingScreen")
    expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level " .. played .. " loads")
  end
  local s = drive.new(drive.onscreen):finish(120)
  expect(s.screens.current == "levelCompletedScreen",
         "level " .. played .. " completed by the drive, but the game shows " .. s.screens.current)
  print(string.format("level %d: completed in %.2f s, %d stars", played, s.level.currentTime, drive.starsAllowed(s)))
end
