-- args: --scene demo
-- In a window a script sees the window and captures it, and its verbs' frames are drawn too; the game
-- still runs on the virtual clock, 60 frames per simulated second.
frames(2)
local w = state().window
expect(w ~= nil, "state().window is there in a windowed run")
expect(w.width == 640 and w.height == 480, "the window is 640x480, got " .. w.width .. "x" .. w.height)
local drawn = w.frames
local s = state()
tap("Canvas/Panel/Button")
expect(state().window.frames == drawn + 2, "the two frames of tap were drawn and presented")
expect(state().frame == s.frame + 2, "and ran the scene")
expect(math.abs(state().time - s.time - 2 / 60) < 1e-6, "two frames are 2/60 s on the virtual clock")

local path = screenshot("window_shot.png")
expect(path:sub(1, 1) == "/" and path:sub(-#"window_shot.png") == "window_shot.png", "an absolute path: " .. path)
frames(1)  -- the shot is written when the next frame is drawn
