-- A player's hands for the e2e scripts: drives the course of the level being played through the gates
-- into the finish zone and stops there, holding the controls a player holds (the HUD's pedals and
-- arrows through the pointer verbs, or the keys), never setting the car's inputs itself. It steers by
-- the car's pose and the course as the state reports them, a few frames at a time, so a run repeats
-- exactly on the virtual clock.
--   local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
--   drive.start(1, "Arrows")                       -- from a fresh start into level 1
--   local driver = drive.new(drive.onscreen)      -- or drive.keys
--   driver:finish()                                -- through the gates, stopped in the finish zone
--   drive.starsAllowed()                           -- the stars the run earned by the level's tasks
local M = {}

-- How a control is held: the HUD's arrow scheme through the real hit test, or the keyboard bindings.
local hud = "Canvas/Screens/In Game/Controls/"
M.onscreen = {
  paths = {gas = hud .. "Pedals/Gas", brake = hud .. "Pedals/Brake", left = hud .. "Arrows/Left",
           right = hud .. "Arrows/Right"},
  down = function(self, control)
    local result = press(self.paths[control])
    expect(result.hit == self.paths[control], control .. " takes the press, not " .. tostring(result.hit))
  end,
  up = function(self, control) release(self.paths[control]) end,
}
M.keys = {
  names = {gas = "up", brake = "down", left = "left", right = "right"},
  down = function(self, control) key_down(self.names[control]) end,
  up = function(self, control) key_up(self.names[control]) end,
}

-- The driving: a steady cruise, a heading error the car may keep without steering, and the brake's
-- reach, measured on the Starter on the Hills (it sheds about 8 m/s each second under the brake at these
-- speeds; the margin keeps the stop inside the accepted middle).
M.cruise = 15        -- m/s
M.deadband = 2.5     -- degrees
M.braking = 6        -- m/s², what the stop plans with
M.step = 3           -- frames between two looks at the state

-- Picks the control scheme ("Wheel", "Arrows" or "Tilt") on the controls page, from the garage, as a
-- player does before driving: the keys steer nothing in the wheel scheme.
function M.chooseScheme(scheme)
  tap("Canvas/Screens/Garage/Settings")
  tap("Canvas/Screens/Controls/" .. scheme)
  tap("Canvas/Screens/Controls/Back")
  expect(state().screens.current == "garageScreen", "back in the garage, on " .. state().screens.current)
end

-- A player's way into a level from a fresh start: past the consent screen, the scheme picked, Play,
-- the level's tile; returns once the level is being played.
function M.start(level, scheme)
  frames(2)
  if state().screens.current == "gdprScreen" then tap("Canvas/Screens/Consent/Card/Continue") end
  M.chooseScheme(scheme)
  tap("Canvas/Screens/Garage/Play")
  tap("Canvas/Screens/Level Select/Levels/Grid/Level " .. level)
  expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level " .. level .. " loads")
end

function M.car(s)
  for _, body in ipairs((s or state()).physics.bodies) do
    if body.vehicle then return body end
  end
end

local function wrap(degrees)
  return (degrees + 180) % 360 - 180
end

local function flat(a, b)
  return b[1] - a[1], b[3] - a[3]
end

-- The next gate still to drive through, or nil once the chain is done.
local function nextGate(course)
  for _, gate in ipairs(course.checkpoints) do
    if gate.active and not gate.checkPointChecked then return gate end
  end
end

-- A coin that lies on the way to the point (ahead of the car, nearer than the point and close to the
-- line towards it) is worth the small detour; gems off the road are not.
local function coinOnTheWay(course, from, to)
  local tx, tz = flat(from, to)
  local length = math.sqrt(tx * tx + tz * tz)
  local best, bestAlong
  for _, item in ipairs(course.collectables) do
    if item.type == "Coin" and item.active and not item.isCollected then
      local cx, cz = flat(from, item.position)
      local along = (cx * tx + cz * tz) / length
      local aside = math.abs(cx * tz - cz * tx) / length
      if along > 4 and along < length and aside < 4 and (not best or along < bestAlong) then
        best, bestAlong = item, along
      end
    end
  end
  return best
end

local controlNames = {"gas", "brake", "left", "right"}

local Driver = {}
Driver.__index = Driver

function M.new(controls)
  return setmetatable({controls = controls, held = {}}, Driver)
end

-- Sets which controls are held. A pedal pair and an arrow pair each share one stored value, and letting
-- go of either clears it, so every release goes before the presses.
function Driver:hold(wanted)
  for _, down in ipairs({false, true}) do
    for _, control in ipairs(controlNames) do
      if (wanted[control] or false) == down and (self.held[control] or false) ~= down then
        self.held[control] = down
        if down then self.controls:down(control) else self.controls:up(control) end
      end
    end
  end
end

-- The arrow towards the point while the heading is off by more than the dead band.
local function steering(wanted, car, point)
  local dx, dz = flat(car.position, point)
  local err = wrap(math.deg(math.atan(dx, dz)) - car.heading)
  if car.speed < 0 then err = -err end
  wanted.right, wanted.left = err > M.deadband, err < -M.deadband
end

-- Gas up to the speed, the brake above it by a margin, neither in between.
local function pedals(wanted, car, speed)
  wanted.gas, wanted.brake = car.speed < speed, car.speed > speed + 3
end

-- One look at the state and the controls it calls for: the next gate (by way of a coin on the way)
-- at a cruise, then the finish zone's centre, slowing to what the brake can shed before it and
-- standing still there.
function Driver:tick()
  local s = state()
  local car, course = M.car(s), s.course
  expect(car and course.present, "a level with a car is being played")
  local wanted = {}
  local gate = nextGate(course)
  local goal = gate and gate.position or course.finish.position
  local coin = coinOnTheWay(course, car.position, goal)
  steering(wanted, car, coin and coin.position or goal)
  local dx, dz = flat(car.position, goal)
  local distance = math.sqrt(dx * dx + dz * dz)
  if gate then
    pedals(wanted, car, M.cruise)
  elseif distance < 2 or car.speed < 0.2 and distance < 3.5 then
    wanted = {brake = car.speed > 0.15}  -- only above a crawl: from a stop the brake pedal reverses
  else
    pedals(wanted, car, math.max(math.min(M.cruise, math.sqrt(2 * M.braking * math.max(distance - 1, 0))), 2))
  end
  self:hold(wanted)
end

-- Drives until done() holds (checked before each look) or the time runs out; returns whether it held.
function Driver:driveUntil(done, timeout)
  local untilTime = state().time + timeout
  while state().time < untilTime do
    if done() then return true end
    self:tick()
    frames(M.step)
  end
  return done()
end

-- Drives until the in-game screen gives way (the results, the repair screen) or the time runs out, then
-- lets go of every control and returns the state.
function Driver:finish(timeout)
  self:driveUntil(function() return state().screens.current ~= "inGameScreen" end, timeout or 60)
  self:hold({})
  return state()
end

-- The stars the level's tasks allow for the run that just ended, worked out from the run as the state
-- saw it, beside the game's own count: 3 with every task met, 2 with at least one, 1 otherwise.
local function taskMet(class, task, s)
  local course = s.course
  if class == "TimeAddition" then return s.level.currentTime < task.timeToComplete end
  if class == "ScoreAddition" then return course.coinsCollected * 250 > task.score end
  if class == "CertainCarAddition" then return s.vehicles.selected == task.carId end
  for _, path in ipairs(task.hiddenCollectables) do
    for _, item in ipairs(course.collectables) do
      if item.path == path and not item.isCollected then return false end
    end
  end
  return true
end

function M.starsAllowed(s)
  s = s or state()
  local tasks, met = 0, 0
  for _, class in ipairs({"TimeAddition", "ScoreAddition", "CertainCarAddition", "HiddenCollectablesAddition"}) do
    for _, path in ipairs(objects(class)) do
      if path == s.level.level then
        tasks = tasks + 1
        if taskMet(class, inspect_at(path, class), s) then met = met + 1 end
      end
    end
  end
  expect(tasks > 0, "the level has its tasks")
  return met == tasks and 3 or met > 0 and 2 or 1, met, tasks
end

-- The stars the results screen lights.
function M.starsShown()
  local lit = 0
  for star = 1, 3 do
    if active("Canvas/Screens/Results/Card/Stars/Star " .. star .. "/Earned") then lit = lit + 1 end
  end
  return lit
end

return M
