-- The crash harness's writer: reaches the first screen, then earns and saves for ever through the
-- game's own operations until the harness kills it. After each round it prints what that round saved;
-- a mark is written only once every save of the round has returned.
local function mark(text)
  io.stderr:write("crash-mark " .. text .. "\n")
  io.stderr:flush()
end

expect(wait_until(function() return state().screens.current ~= nil end, 30), "the first screen opens")
mark("ready")

-- The rounds go on from the last one stored: the analytics id this script writes carries the round in
-- its first group and again in its last (the game's own first id is random and starts the count at 0).
local function roundOf(id)
  local first, last = tostring(id or ""):match("^(%x+)%-0000%-4000%-8000%-(%x+)$")
  return first and tonumber(first, 16) == tonumber(last, 16) and tonumber(first, 16) or 0
end
local round = roundOf(prefs_get("firebase_user_id"))
while true do
  round = round + 1
  prefs_set("firebase_user_id", string.format("%08x-0000-4000-8000-%012x", round, round))
  invoke("GameManager.ChangeInputSize", round % 3)
  invoke("AdMob_Manager.SetPersonalisationGranted", round % 2 == 0)
  -- Going to the background saves the cross-promotion cache at once.
  app_pause(true)
  frames(1)
  app_pause(false)
  invoke("LevelManager.SetLevel", 1, false)
  expect(wait_until(function() return state().level.isLevelInProgress end, 30), "level 1 loads")
  -- Completing the level saves its stars and its reward.
  invoke("LevelManager.LevelComplete")
  mark("saved " .. round .. " " .. state().records.progress.totalCash)
end
