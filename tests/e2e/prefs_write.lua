-- data: prefs
-- Writes values that the next run (prefs_read.lua) reads back from the same data directory.
prefs_set("e2e_text", "written by the first run")
prefs_set("e2e_number", 1234)
expect(prefs_get("e2e_text") == "written by the first run", "the value reads back at once")
prefs_set("e2e_bytes", "before\0after")
expect(not pcall(prefs_set, "e2e_text\0tail", "overwritten"), "a key with a NUL byte is refused")
expect(prefs_get("e2e_text") == "written by the first run", "and the key it starts with keeps its value")
