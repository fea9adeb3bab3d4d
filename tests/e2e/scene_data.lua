-- args: --scene demo
-- The scene data's operations and fields by name: invoke and inspect on the demo's live objects, and
-- the errors of bad names and arguments.
frames(2)

local car = inspect_at("Demo Course/Car", "VehicleController")
expect(car.valid, "the car's physics is built from its data")
expect(car.definition.mass > 0 and #car.definition.wheels == 4, "the definition reads back as a record")
expect(inspect_at("Car Wheels/Front Left", "WheelVisual").vehicle == "Demo Course/Car", "references read back as paths")

-- A control's binding calls operations by name; invoke calls the same operation directly.
invoke_at("Canvas/Panel/Button", "DemoLog.Info", "called from a script")
local logged = false
for _, line in ipairs(state().log) do
  if line:find("called from a script", 1, true) then logged = true end
end
expect(logged, "DemoLog.Info ran on the button's component")
invoke_at("Canvas/Panel/Button", "AudioSource.Play")
expect(#state().audio.playing == 1, "AudioSource.Play started the click")

local function refused(expected, f, ...)
  local ok, message = pcall(f, ...)
  expect(not ok, "refused: " .. expected)
  expect(tostring(message):find(expected, 1, true), "the error says '" .. expected .. "': " .. tostring(message))
end
refused("unknown class 'Nope'", invoke, "Nope.Run")
refused("'DemoLog' has no operation 'Shout'", invoke_at, "Canvas/Panel/Button", "DemoLog.Shout")
refused("DemoLog.Info(string): argument 1: expected a string, got an integer 3", invoke_at,
        "Canvas/Panel/Button", "DemoLog.Info", 3)
refused("takes 1 argument, got 0", invoke_at, "Canvas/Panel/Button", "DemoLog.Info")
refused("no object at path 'Canvas/Nowhere'", inspect_at, "Canvas/Nowhere", "Button")
refused("'Canvas/Panel' has no Button", inspect_at, "Canvas/Panel", "Button")
