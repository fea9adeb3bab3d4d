-- args: --frames 30
-- expect-exit: 1 frame_limit\.lua:[0-9]+: frame limit reached: the script was stopped after 30 frames
-- --frames bounds a script: one that never ends stops there and fails, even when it catches errors.
frames(10)
while true do
  pcall(frames, 1)
end
