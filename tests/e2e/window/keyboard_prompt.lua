-- args: --set ads.reachable=false
-- The on-screen keyboard drawn in a real window over the garage: a password asked for, typed and shown
-- masked (keyboard_prompt.png), confirmed with the prompt's OK through the real hit test; then a second
-- one typed with the window's keys, where W, C and Escape are letters and Cancel rather than the game's
-- bindings. The CTest runs it at 1280x720 and at 720x1280. Look at the shot.
local prompt = "Keyboard Prompt/Prompt"
local function keyboard() return state().ui.keyboard end

frames(2)
invoke("UIManager.OpenScreen", "garageScreen")
frames(30)
expect(not active(prompt), "no prompt while no keyboard is open")

keyboard_open("Enter the password", true)
frames(1)
expect(active(prompt), "the prompt is up with the keyboard")
expect(active(prompt .. "/Card/Field/Placeholder"), "the placeholder shows while nothing is typed")
keyboard_type("drive42")
frames(1)
expect(keyboard().text == "*******", "the keyboard holds seven characters, got " .. keyboard().text)
expect(text(prompt .. "/Card/Field/Entry"):find("\u{2022}\u{2022}\u{2022}\u{2022}\u{2022}\u{2022}\u{2022}", 1, true),
       "the entry shows seven bullets, got " .. text(prompt .. "/Card/Field/Entry"))
expect(not active(prompt .. "/Card/Field/Placeholder"), "the placeholder goes once something is typed")
screenshot("keyboard_prompt.png")
frames(1) -- written when the next frame is drawn

local hit = tap(prompt .. "/Card/OK")
expect(not hit.covered, "nothing covers the prompt's OK")
expect(keyboard().status == "Done", "OK confirms the keyboard, got " .. keyboard().status)
expect(not active(prompt), "the prompt goes with it")
expect(active("Canvas/Screens/Garage"), "the garage is still open behind it")

keyboard_open("Your name")
frames(1)
key("w")
key("c")
key("back")
expect(keyboard().status == "Canceled", "Escape cancels the keyboard, got " .. keyboard().status)
expect(not active(prompt), "and hides the prompt")
expect(active("Canvas/Screens/Garage"), "Escape went to the keyboard, not to the screens")
