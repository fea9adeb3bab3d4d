-- args: --set ads.reachable=false --frames 6000
-- The controls page changes the scheme and the HUD follows: from the pause screen of a running level
-- the player picks each scheme in turn (wheel, arrows, tilt, wheel); back in the level the HUD shows
-- only that scheme's controls, and the choice is saved.
local dir = debug.getinfo(1, "S").source:match("^@(.*/)")
local drive = dofile(dir .. "lib/drive.lua")
local screens = dofile(dir .. "lib/screens.lua")
local P = screens.paths

drive.start(1, "Wheel")
expect(state().input.scheme == "SteeringWheel" and screens.hudShowsScheme("SteeringWheel"), "the wheel scheme")

for _, scheme in ipairs({"Arrows", "Tilt", "SteeringWheel"}) do
  screens.tap(P.hud.pause, "pauseScreen")
  screens.tap(P.pause.controls, "changeControlsScreen")
  screens.tap(P.controls.scheme[scheme], "changeControlsScreen")
  local s = state()
  expect(s.records.settings.inputMethod == scheme, "the choice is saved: " .. scheme)
  screens.tap(P.controls.back, "pauseScreen")
  screens.tap(P.pause.resume, "inGameScreen")
  s = state()
  expect(s.input.scheme == scheme, "the driving input follows: " .. s.input.scheme)
  expect(screens.hudShowsScheme(scheme), "the HUD shows only the " .. scheme .. " controls")
end
