-- args: --scene demo
-- Tapping the demo panel's button goes through the real hit test, fires its click and plays the click
-- sound, which stops being "playing" once its length has passed on the virtual clock.
frames(2)
expect(active("Canvas/Panel/Button"), "the demo button is on screen")
local tap = tap("Canvas/Panel/Button")
expect(tap.hit ~= nil and not tap.covered, "nothing covers the button")

local s = state()
local clicked = false
for _, line in ipairs(s.log) do
  if line:find("demo button clicked", 1, true) then clicked = true end
end
expect(clicked, "the click reached the button")
expect(#s.audio.playing == 1 and s.audio.playing[1].clip:find("click"), "the click sound plays")

seconds(1)
expect(#state().audio.playing == 0, "the sound has ended")
