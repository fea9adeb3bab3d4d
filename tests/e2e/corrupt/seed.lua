-- The corrupt-data table, first run: a store holding a good value under every key, then the row's bad
-- value under its key. The game is left paused so that quitting saves nothing over them.
local values = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "values.lua")
frames(2)
-- Going to the background writes the promoted games' cache: that is its good value.
app_pause(true)
frames(1)
expect(type(prefs_get("DUZAdvertData")) == "string", "the promo cache was written")
for key, value in pairs(values.good) do prefs_set(key, value) end
local row = values.rows[values.row]
if row then prefs_set(row[1], row[2]) end
-- What the store holds now, for check.lua: one "key<TAB>kind<TAB>value" line a key.
local dump = assert(io.open(os.getenv("CD_CORRUPT_BEFORE"), "w"))
local keys = {"DUZAdvertData"}
for key in pairs(values.good) do keys[#keys + 1] = key end
for _, key in ipairs(keys) do
  local value = prefs_get(key)
  dump:write(key, "\t", math.type(value) == "integer" and "n" or "s", "\t", tostring(value), "\n")
end
dump:close()
quit()
