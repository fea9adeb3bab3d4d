-- args: --set ads.reachable=false
-- The HUD's driving controls worked the way a player works them: the pointer verbs hit-test the pedals,
-- the arrows and the wheel, the keys go through the desktop bindings, and all of them meet in the one
-- value store that the car's inputs follow.
local controls = "Canvas/Screens/In Game/Controls/"
local function input() return state().input end

frames(2)
tap("Canvas/Screens/Consent/Card/Continue")
invoke("LevelManager.SetLevel", 1, false)
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
expect(input().scheme == "SteeringWheel", "the wheel scheme by default")

local hit = press(controls .. "Pedals/Gas")
expect(hit.hit == controls .. "Pedals/Gas", "the gas pedal takes the press, got " .. tostring(hit.hit))
frames(2)
local i = input()
expect(i.Acceleration == 1 and i.vehicle.throttle == 1 and i.vehicle.brake == 0, "the gas drives the car")
release(controls .. "Pedals/Gas")
frames(2)
expect(input().Acceleration == 0 and input().vehicle.throttle == 0, "letting go lifts the gas")

drag(controls .. "Steering Wheel/Wheel", 150, 0)
i = input()
expect(i.wheel.held and i.wheel.angle > 0, "dragging right turns the wheel clockwise, got " .. i.wheel.angle)
frames(1)
expect(input().vehicle.steer > 0, "the car steers right with the wheel")
release(controls .. "Steering Wheel/Wheel")
seconds(1.5)
expect(not input().wheel.held and input().wheel.angle == 0, "a released wheel returns to centre")

invoke("GameManager.ChangeInputMethod", 1)
expect(input().scheme == "Arrows", "the arrows scheme")
press(controls .. "Arrows/Left")
press(controls .. "Arrows/Right")
expect(input().Rotate == 1, "the last arrow pressed wins")
release(controls .. "Arrows/Right")
expect(input().Rotate == 0, "any release clears the arrows' value")
release(controls .. "Arrows/Left")

key_down("down")
expect(input().Acceleration == -1, "the down key is the brake pedal")
key_up("down")
expect(input().Acceleration == 0, "letting go of the key lifts it")

-- The parts by name, as the design spells them.
invoke("InputControlManager.SetValue", "Acceleration", 1)
expect(invoke("InputControlManager.GetValue", "Acceleration") == 1, "the store by name")
expect(inspect("InputControlManager")._inputsData.Acceleration == 1, "the store's values inspected")
invoke("InputControlManager.ClearInputs")
expect(invoke("SteeringWheelInput.GetAngle") == 0 and inspect("SteeringWheelInput").maximumSteeringAngle == 200,
       "the wheel by name")
expect(inspect("VehicleControlManager").continuousForwardAndReverse, "the pedals reverse from a stop")
expect(inspect_at(controls .. "Pedals/Brake", "InputHandler").isPositiveValue == false, "the brake pushes -1")
