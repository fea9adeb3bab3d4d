-- args: --set ads.reachable=false
-- Every screen of the game drawn in a real window, one shot each, named by screen and window size
-- (<screen>_<width>x<height>.png): consent, garage, level select, loading, HUD, level info, pause, back
-- screen, controls, repair, results (reward and statistics), rating, developer screen and the message
-- box. The CTest runs it at 1280x720, 720x1280 and 2560x1440; the shots are there to be looked at.
-- Screens are reached by the taps a player makes; invoke only sets up what a tour cannot wait for (a
-- wreck, a finished run, the prompts).
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../lib/screens.lua")
local P = screens.paths

local shots = {}
local function shot(name, screen)
  if screen then expect(screens.current() == screen, name .. ": expected " .. screen .. ", got " .. screens.current()) end
  frames(10)  -- tweens, layout and the showroom settle
  local w = state().window
  local file = string.format("%s_%dx%d.png", name, w.width, w.height)
  shots[#shots + 1] = screenshot(file)
  frames(1)  -- written when the next frame is drawn
end

frames(2)
shot("consent", "gdprScreen")
screens.tap(P.consent.continue, "garageScreen")
shot("garage")
screens.tap(P.garage.play, "levelSelectScreen")
shot("level_select")
screens.tap(P.levelSelect.level(1), "loadingScreen")
shot("loading")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
seconds(1)
shot("hud", "inGameScreen")
screens.tap(P.hud.tasks, "levelInfoScreen")
shot("level_info")
screens.tap(P.levelInfo.close, "inGameScreen")
screens.back("pauseScreen")
shot("pause")
screens.back("backscreen")
shot("backscreen")
screens.back("pauseScreen")
screens.tap(P.pause.controls, "changeControlsScreen")
shot("controls")
screens.tap(P.controls.back, "pauseScreen")
screens.tap(P.pause.resume, "inGameScreen")

-- Three hard hits, each after the last one's cooldown, wreck the car.
expect(wait_until(function()
  if state().screens.current == "hpRestoreScreen" then return true end
  if not state().level.hp.onCooldown then invoke("HPManager.TakeDamage", 1000) end
  return false
end, 15), "a wreck opens the repair screen")
shot("repair")
screens.tap(P.repair.retry)
expect(wait_until(function() return state().level.isLevelInProgress and state().screens.current == "inGameScreen" end, 10),
       "Retry starts the level again")

invoke("LevelManager.LevelComplete")
expect(wait_until(function() return state().screens.current == "levelCompletedScreen" end, 5), "the results show")
shot("results_reward")
screens.tap(P.results.collect, "levelCompletedScreen")
shot("results_stats")

invoke("UIManager.OpenModalScreen", "ratingScreen")
shot("rating", "ratingScreen")
invoke("UIManager.CloseCurrentModalScreen")

invoke("UIManager.OpenModalScreen", P.developer.root)
shot("developer", P.developer.root)
invoke("UIManager.CloseCurrentModalScreen")

invoke("PopupMessageManager.ShowPopupMessage", "Reward ad", "Can't load reward video. Try again later.")
expect(state().screens.message.visible, "the message box shows")
shot("message_box")

for _, file in ipairs(shots) do
  local f = io.open(file, "rb")
  expect(f ~= nil, "the shot " .. file .. " was written")
  f:close()
end
log(#shots .. " shots written")
