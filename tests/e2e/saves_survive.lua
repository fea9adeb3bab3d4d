-- data: saves_survive
-- args: --set ads.reachable=false
-- Saved progress that must outlive the run, first of three runs on one data folder: a stored progress
-- record with one unreadable field (saves_survive_restart.lua reads it, buys a skip and completes a
-- level whose reward the cash cannot take; saves_survive_check.lua sees all of it kept).
local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local function base64(text)
  local out = {}
  for i = 1, #text, 3 do
    local a, b, c = text:byte(i, i + 2)
    local n = (a << 16) | ((b or 0) << 8) | (c or 0)
    for k = 3, 0, -1 do
      local index = (n >> (6 * k)) & 63
      out[#out + 1] = alphabet:sub(index + 1, index + 1)
    end
    if not b then out[#out - 1], out[#out] = "=", "=" elseif not c then out[#out] = "=" end
  end
  return table.concat(out)
end

frames(2)
-- unlockedCars of integers cannot be read as flags; the cash beside it can.
prefs_set("ProgressData", base64('{"totalLevels":20,"totalCash":2147483600,"unlockedCars":[1,0],"levelsStars":[]}'))
quit()
