-- args: --set ads.reachable=false --frames 40000
-- Every vehicle of the roster finishes level 1 the way a player drives it: picked on the garage strip,
-- Play, the level's tile, then the arrow keys and pedals through the gates into the finish zone and a
-- stop in its middle; the results screen leads back to the garage for the next one. The vehicles are
-- bought up front (setup: the developer tools' cash, then VehicleInfo.BuyCar), so the strip swaps the
-- driven vehicle.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/screens.lua")
local paths = screens.paths

frames(2)
if screens.current() == "gdprScreen" then screens.tap(paths.consent.continue) end
drive.chooseScheme("Arrows")
local roster = state().vehicles.roster
expect(#roster == 8, "eight vehicles, got " .. #roster)
for _ = 1, 4 do invoke("DebugScreenHandler.Add100000Cash") end
for _, vehicle in ipairs(roster) do invoke_at(vehicle.object, "VehicleInfo.BuyCar") end
expect(state().records.progress.totalCash >= 0, "the cash covered every price")
invoke("GarageScreenHandler.UpdateGarageLayout", -1)

for _, vehicle in ipairs(roster) do
  screens.tap(paths.garage.pick[vehicle.id], "garageScreen")
  expect(state().vehicles.driven == vehicle.id, vehicle.model .. " is the driven vehicle, got " .. state().vehicles.driven)
  screens.tap(paths.garage.play, "levelSelectScreen")
  screens.tap(paths.levelSelect.level(1))
  expect(wait_until(function() return state().level.isLevelInProgress end, 10), vehicle.model .. ": level 1 loads")

  local s = drive.new(drive.keys):finish(90)
  expect(s.screens.current == "levelCompletedScreen",
         vehicle.model .. " finishes level 1, on " .. s.screens.current .. " at " .. s.level.currentTime .. " s")
  expect(s.course.checkpointsPassed == #s.course.checkpoints, vehicle.model .. " drove through every gate")
  local car = drive.car(s)
  expect(car.grounded_wheels == #inspect_at(vehicle.object, "VehicleController").definition.wheels,
         vehicle.model .. " stands on every wheel, " .. car.grounded_wheels .. " touch the ground")
  frames(30)
  screens.tap(paths.results.collect)
  if screens.current() == "ratingScreen" then screens.tap(paths.rating.notNow) end
  screens.tap(paths.results.garage, "garageScreen")
end
