-- A start after a kill: the game opens on its first screen and quits cleanly.
expect(wait_until(function() return state().screens.current ~= nil end, 30), "the first screen opens")
quit()
