-- args: --set ads.reachable=false --frames 12000
-- The Share control of the results, as a player meets it: level 1 driven to the finish, Share tapped on
-- the reward step and again on the statistics; each tap opens the share chooser once, on the next
-- frame, with a message about the level just finished. Headless there is no clipboard: the share is
-- recorded on the device only.
local dir = debug.getinfo(1, "S").source:match("^@(.*/)")
local drive = dofile(dir .. "lib/drive.lua")
local screens = dofile(dir .. "lib/screens.lua")
local P = screens.paths

drive.start(1, "Arrows")
local s = drive.new(drive.onscreen):finish(60)
expect(s.screens.current == "levelCompletedScreen", "the stop in the finish zone shows the results")
expect(s.device.share_manager.android_objects_ready, "the share manager prepared its Android objects")
expect(#s.device.shares == 0, "nothing shared before the tap")

local function share(count)
  screens.tap(P.results.share, "levelCompletedScreen")
  frames(1)
  local shares = state().device.shares
  expect(#shares == count, "one share a tap: " .. count .. ", got " .. #shares)
  return shares[count]
end

local first = share(1)
expect(first.chooser and first.chooser_title == "Share Via", "through the chooser titled Share Via")
expect(first.type == "text/plain" and first.subject == "Checkpoint Drive", "text with the game's name as subject")
expect(first.text:match("^I finished level 1 of Checkpoint Drive with [123] of 3 stars in %d%d:%d%d%. Can you beat that%?$"),
       "a message about the level just finished: " .. first.text)
expect(not first.copied, "headless: recorded, not copied")

screens.tap(P.results.collect, "levelCompletedScreen")
expect(active(P.results.stats), "Collect shows the statistics")
local second = share(2)
expect(second.text == first.text, "the statistics share the same run")
frames(5)
expect(#state().device.shares == 2, "a tap shares once")
