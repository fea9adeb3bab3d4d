-- Plays one level for tools/record-replays (run with --record): from a fresh start (past the consent
-- screen, as a player), the level the global `level` names is driven by the autopilot as
-- --validate-levels drives it: it holds only the controls a player holds (the pedals and the steering of
-- the player's scheme, in the controls store), through the gates into the finish zone. The recording
-- keeps the last completed attempt: that level's. Each level's run is recorded on its own.
frames(2)
if state().screens.current == "gdprScreen" then tap("Canvas/Screens/Consent/Card/Continue") end
local result = autopilot({level = level})
expect(result.completed, "level " .. level .. " completed by the autopilot, not " .. tostring(result.reason))
print(string.format("level %d: completed in %.2f s, %d stars", level, result.time, result.stars))
