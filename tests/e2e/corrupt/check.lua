-- The corrupt-data table, second run: the game starts on the damaged store, keeps the bad value aside,
-- and every key that could be read is as it was.
local values = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "values.lua")
local before = {}
for line in io.lines(os.getenv("CD_CORRUPT_BEFORE")) do
  local key, kind, value = line:match("^([^\t]+)\t([sn])\t(.*)$")
  if key then before[key] = kind == "n" and math.tointeger(tonumber(value)) or value end
end
expect(wait_until(function() return state().screens.current ~= nil end, 30), "the game reaches its first screen")
frames(2)

local row = values.rows[values.row]
local survivors = tonumber(os.getenv("CD_CORRUPT_SURVIVORS") or "") or -1
local kept = 0
for key, value in pairs(before) do
  if not row or key ~= row[1] then
    local now = prefs_get(key)
    if survivors < 0 then expect(now == value, key .. " is as it was, got " .. tostring(now)) end
    if now == value then kept = kept + 1 end
  end
end
if survivors >= 0 then expect(kept >= survivors, "at least " .. survivors .. " keys survive, " .. kept .. " did") end
if row then
  expect(prefs_get(row[1] .. ".unreadable") == row[2], "the bad value of " .. row[1] .. " is kept aside")
  if row[3] then
    -- The fields beside the one that did not read are loaded.
    local record = row[1] == "SettingsData" and state().records.settings or state().records.progress
    if row[1] == "SettingsData" then
      expect(record.inputsSize == "Large", "inputsSize beside the bad field reads, got " .. tostring(record.inputsSize))
    else
      expect(#record.levelsStars == 2, "the stars beside the bad field read")
    end
  end
end
quit()
