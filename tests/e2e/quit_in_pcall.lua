-- quit() ends the run successfully at once, even inside pcall: nothing after it runs.
frames(1)
local ok = pcall(quit)
expect(false, "the script went on after quit() inside pcall (pcall returned " .. tostring(ok) .. ")")
