-- expect-exit: 1 lua_error\.lua:5: attempt to call a nil value
-- A Lua error stops the script with its file and line and exit code 1.
frames(1)
local missing = nil
missing()
