-- args: --scene demo
-- The demo course: the car, driven by script, runs down the road through the five checkpoints and into
-- the wall; state().physics reports every trigger and the crash. Reading the state takes the events, so
-- they are gathered into one list here.
local events = {}
local function look()
  local s = state()
  for _, e in ipairs(s.physics.events) do events[#events + 1] = e end
  return s
end
local function body(s, name)
  for _, b in ipairs(s.physics.bodies) do
    if b.name == name then return b end
  end
end
local function find(kind, a, b)
  for i, e in ipairs(events) do
    if e.kind == kind and e.a == a and e.b == b then return e, i end
  end
end

frames(30)
local s = look()
local car = body(s, "Car")
expect(car ~= nil and car.tag == "Player" and car.vehicle, "the car is listed as a tagged vehicle")
expect(#s.physics.bodies == 1, "only tagged objects are listed")
expect(math.abs(car.speed) < 0.05 and car.grounded_wheels == 4, "the car stands on its four wheels")

drive("Car", 0.7, 0, 0, 0)
seconds(2)
car = body(look(), "Car")
expect(car.speed > 4 and math.abs(car.inputs.throttle - 0.7) < 1e-6, "the throttle drives the car forwards and stays set")

expect(wait_until(function() look() return find("collision_enter", "Car", "Wall") ~= nil end, 30),
       "the car reaches the wall")

local previous = 0
for i = 1, 5 do
  local name = "Checkpoint " .. i
  local enter, at = find("trigger_enter", name, "Car")
  expect(enter ~= nil, name .. " reports the car entering")
  expect(find("trigger_exit", name, "Car") ~= nil, name .. " reports the car leaving")
  expect(at > previous, name .. " is entered after the one before")
  previous = at
end
expect(find("trigger_enter", "Finish Zone", "Car") ~= nil, "the finish zone reports the car")

local crash = find("collision_enter", "Car", "Wall")
local ix, iy, iz = math.abs(crash.impulse[1]), math.abs(crash.impulse[2]), math.abs(crash.impulse[3])
expect(iz > iy and iz > ix, "the crash impulse is mainly horizontal, along the road")
expect(crash.relative_speed > 10, "the crash happens at speed (" .. crash.relative_speed .. " m/s)")

drive("Car", 0, 0, 1, 0)
seconds(4)
car = body(look(), "Car")
expect(math.abs(car.speed) < 0.5, "the braked car comes to rest")

teleport("Car", 0, 0, 0, 0)
drive("Car", 0, 0, 0, 0)
frames(60)
car = body(look(), "Car")
expect(math.abs(car.position[3]) < 0.2 and math.abs(car.speed) < 0.05, "teleport puts the car back at the start")
