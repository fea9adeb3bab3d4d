-- args: --set ads.reachable=false
-- Level 1 from the chase camera in a real window, with the HUD's live arrows and pedals: the car is
-- driven through the first gate and captured on the course (driving_view.png); the CTest runs it at
-- 1280x720 and at 720x1280. Look at the shots.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../lib/drive.lua")

drive.start(1, "Arrows")

local driver = drive.new(drive.onscreen)
expect(driver:driveUntil(function()
  return state().course.checkpointsPassed >= 1 and drive.car().position[3] > 90
end, 20), "the car drives through the first gate")
local s = state()
expect(s.camera.present and s.camera.enabled and s.camera.target ~= nil, "the chase camera follows the car")
expect(active("Canvas/Screens/In Game/Controls/Arrows/Left") and active("Canvas/Screens/In Game/Controls/Pedals/Gas"),
       "the HUD shows the arrows and pedals")
screenshot("driving_view.png")
frames(1)  -- written when the next frame is drawn
driver:hold({})
