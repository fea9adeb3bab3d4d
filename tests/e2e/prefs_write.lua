-- data: prefs
-- Writes values that the next run (prefs_read.lua) reads back from the same data directory.
prefs_set("e2e_text", "written by the first run")
prefs_set("e2e_number", 1234)
expect(prefs_get("e2e_text") == "written by the first run", "the value reads back at once")
