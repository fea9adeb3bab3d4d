-- Promoted games on the screens that carry them, in a real window with the local feed server on
-- (tests/e2e/promo/run.sh starts it): the level select's icon once every picture is downloaded, the back
-- screen's row, the garage's banner and the pause screen's icon. The CTest runs it at 1280x720, 720x1280 and
-- 2560x1440; the shots (<screen>_promo_<width>x<height>.png) are there to be looked at.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local screens = dofile(here .. "../lib/screens.lua")
local promo = dofile(here .. "../promo/promo.lua")
local P = screens.paths

local shots = {}
local function shot(name)
  frames(10)
  local w = state().window
  shots[#shots + 1] = screenshot(string.format("%s_promo_%dx%d.png", name, w.width, w.height))
  frames(1)
end

frames(2)
promo.toLevelSelect(screens)
promo.bringOnEveryGame(screens)  -- so the back screen's row is full
shot("level_select")
screens.back("backscreen")
frames(5)
shot("backscreen")
screens.back("levelSelectScreen")
screens.tap(P.levelSelect.back, "garageScreen")
expect(wait_until(function() return promo.shows(P.promo.garage) end, 600), "the garage shows a promoted game")
shot("garage")
screens.tap(P.garage.play, "levelSelectScreen")
screens.tap(P.levelSelect.level(1), "loadingScreen")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
screens.tap(P.hud.pause, "pauseScreen")
expect(wait_until(function() return promo.shows(P.promo.pause) end, 600), "the pause screen shows a promoted game")
shot("pause")
-- The level select's shot again, last: the CTest checks the last file written.
screens.tap(P.pause.levels, "levelSelectScreen")
expect(wait_until(function() return promo.shows(P.promo.levelSelect) end, 600), "shown again")
shot("level_select")
