-- The screens as the walk-through scripts reach them: every object path they tap or read lives in the
-- table below (so a screen whose layout moves is mended here once), and a few steps they share.
--   local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/screens.lua")
--   screens.tap(screens.paths.garage.play, "levelSelectScreen")   -- through the hit test, then checks
local M = {}

local S = "Canvas/Screens/"
M.paths = {
  consent = {root = S .. "Consent", continue = S .. "Consent/Card/Continue"},
  garage = {root = S .. "Garage", play = S .. "Garage/Play", buy = S .. "Garage/Buy", price = S .. "Garage/Buy/Price",
            settings = S .. "Garage/Settings", back = S .. "Garage/Ingame Header/Back",
            pick = {[0] = S .. "Garage/Pick Starter", S .. "Garage/Pick Pickup", S .. "Garage/Pick Rally",
                    S .. "Garage/Pick Ranger", S .. "Garage/Pick Coupe", S .. "Garage/Pick Hauler",
                    S .. "Garage/Pick Muscle", S .. "Garage/Pick Racer"}},
  levelSelect = {root = S .. "Level Select", back = S .. "Level Select/Back",
                 level = function(n) return S .. "Level Select/Levels/Grid/Level " .. n end},
  hud = {root = S .. "In Game", pause = S .. "In Game/Pause", tasks = S .. "In Game/Tasks", garage = S .. "In Game/Garage",
         title = S .. "In Game/Level/Title",
         -- The groups of each control scheme: only the stored scheme's are shown.
         schemes = {SteeringWheel = {S .. "In Game/Controls/Steering Wheel", S .. "In Game/Controls/Pedals"},
                    Arrows = {S .. "In Game/Controls/Arrows", S .. "In Game/Controls/Pedals"},
                    Tilt = {S .. "In Game/Controls/Tilt Gas", S .. "In Game/Controls/Tilt Brake"}}},
  pause = {root = S .. "Pause", resume = S .. "Pause/Card/Resume", restart = S .. "Pause/Card/Restart",
           controls = S .. "Pause/Card/Controls", garage = S .. "Pause/Card/Garage", levels = S .. "Pause/Card/Levels"},
  controls = {root = S .. "Controls", back = S .. "Controls/Back",
              scheme = {SteeringWheel = S .. "Controls/Wheel", Arrows = S .. "Controls/Arrows", Tilt = S .. "Controls/Tilt"}},
  levelInfo = {root = S .. "Level Info", close = S .. "Level Info/Card/Close"},
  repair = {root = S .. "Repair", retry = S .. "Repair/Card/Retry", skip = S .. "Repair/Card/Skip",
            quickRepair = S .. "Repair/Card/Quick Repair"},
  results = {root = S .. "Results", reward = S .. "Results/Card/Reward", stats = S .. "Results/Card/Stats",
             collect = S .. "Results/Card/Reward/Collect", triple = S .. "Results/Card/Reward/Triple",
             amount = S .. "Results/Card/Reward/Amount", next = S .. "Results/Card/Stats/Next",
             restart = S .. "Results/Card/Stats/Restart", garage = S .. "Results/Card/Stats/Garage",
             share = S .. "Results/Card/Share"},
  rating = {root = S .. "Rating", enjoying = S .. "Rating/Card/Enjoying Step", stars = S .. "Rating/Card/Stars Step",
            store = S .. "Rating/Card/Store Step",
            yes = S .. "Rating/Card/Enjoying Step/Yes", notNow = S .. "Rating/Card/Enjoying Step/Not Now",
            star = function(n) return S .. "Rating/Card/Stars Step/Star " .. n end,
            submit = S .. "Rating/Card/Stars Step/Submit", rateNow = S .. "Rating/Card/Store Step/Rate Now",
            storeNotNow = S .. "Rating/Card/Store Step/Not Now"},
  backscreen = {root = S .. "Backscreen", stay = S .. "Backscreen/Card/Stay", quit = S .. "Backscreen/Card/Quit",
                title = S .. "Backscreen/Card/Title", developer = S .. "Backscreen/Developer"},
  developer = {root = S .. "Developer", back = S .. "Developer/Back", addCash = S .. "Developer/Tools/Add Cash",
               lock = S .. "Developer/Tools/Lock Everything", reset = S .. "Developer/Tools/Reset Saved Data"},
  keyboard = {ok = "Keyboard Prompt/Prompt/Card/OK", cancel = "Keyboard Prompt/Prompt/Card/Cancel"},
  testSuite = {close = "AdManager/Network View/Test Suite/Panel/Card/Close"},
  loading = {root = S .. "Loading"},
  message = {root = S .. "Message Box", ok = S .. "Message Box/Card/OK"},
  -- The cross-promotion views (hidden while they show nothing); the back screen's are Promo 1 to 3.
  promo = {levelSelect = S .. "Level Select/Promo", garage = S .. "Garage/Promo", pause = S .. "Pause/Promo",
           backscreen = function(n) return S .. "Backscreen/Promo " .. n end},
}

function M.current() return state().screens.current end

-- Taps a control as a player does and checks that it took the press and that screen is then shown.
function M.tap(path, screen)
  local result = tap(path)
  expect(not result.covered, path .. " takes the tap, not " .. tostring(result.hit))
  if screen then expect(M.current() == screen, "after " .. path .. ": " .. screen .. ", got " .. M.current()) end
  return result
end

-- The back key (Escape) and the screen it leads to.
function M.back(screen)
  key("back")
  expect(M.current() == screen, "the back key leads to " .. screen .. ", got " .. M.current())
end

-- The control at path among those the current screen shows, or nil.
function M.control(path, s)
  for _, control in ipairs((s or state()).screens.shown.controls) do
    if control.path == path then return control end
  end
end

-- Whether the current screen shows a text matching the Lua pattern.
function M.shows(pattern, s)
  for _, entry in ipairs((s or state()).screens.shown.texts) do
    if entry.text:match(pattern) then return true end
  end
  return false
end

-- The scheme's groups are on the HUD and the other schemes' are not.
function M.hudShowsScheme(scheme)
  local on = {}
  for _, path in ipairs(M.paths.hud.schemes[scheme]) do on[path] = true end
  for _, groups in pairs(M.paths.hud.schemes) do
    for _, path in ipairs(groups) do
      if active(path) ~= (on[path] == true) then return false end
    end
  end
  return true
end

return M
