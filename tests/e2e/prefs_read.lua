-- data: prefs
-- after: prefs_write
-- Reads what prefs_write.lua stored in an earlier run with the same --data-dir.
expect(prefs_get("e2e_text") == "written by the first run", "a string survives the restart")
expect(prefs_get("e2e_number") == 1234, "an integer survives the restart")
expect(prefs_get("never_written") == nil, "an absent key reads as nil")
expect(prefs_get("e2e_bytes") == "before\0after", "a value keeps its NUL byte in the store")
