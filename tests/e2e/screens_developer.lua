-- args: --set developer.password_hash=pbkdf2-sha256$210000$c76a2bb740a363504e00178b0c4429ae$e5d9ae6a7e271a028c90618f77375d468e9b3611a4862f6278829f298010348f --frames 6000
-- The developer's way in, as a developer takes it on a device: twenty taps on the back screen's title
-- ask for the password on the on-screen keyboard; a wrong one is refused, the right one ("devpass1",
-- whose salted hash the settings hold) opens the ad network's test suite and, once that and the notice
-- are closed, the back screen offers the developer screen, whose Add Cash adds 100,000 to every cash
-- label.
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/screens.lua")
local P = screens.paths

local function prompt(password)
  for _ = 1, 20 do tap(P.backscreen.title) end
  local keyboard = state().ui.keyboard
  expect(keyboard and keyboard.status == "Visible" and keyboard.secure, "the 20th tap asks for the password")
  expect(active(P.keyboard.ok), "the password prompt is drawn")
  keyboard_type(password)
  expect(state().ui.keyboard.text == string.rep("*", #password), "the password is masked")
  tap(P.keyboard.ok)
  frames(2)
end

frames(2)
screens.tap(P.consent.continue, "garageScreen")
expect(wait_until(function() return state().ads.initialised end, 5), "the ad network starts")
key("back")
expect(screens.current() == "backscreen", "the back key opens the back screen")
expect(not active(P.backscreen.developer), "no developer entry before the password")

for _ = 1, 19 do tap(P.backscreen.title) end
expect(state().ui.keyboard == nil, "19 taps ask for nothing")
for _ = 1, 10 do tap(P.backscreen.title) end -- the count started again after 19 of the 20
expect(state().ui.keyboard and state().ui.keyboard.status == "Visible", "the 20th tap does")
keyboard_cancel()
frames(1)

prompt("devpass2")
expect(not state().ads.screen.test_suite_open and not active(P.backscreen.developer), "a wrong password opens nothing")

prompt("devpass1")
expect(wait_until(function() return state().ads.screen.test_suite_open end, 2), "the right one opens the test suite")
expect(state().screens.message.title == "Test Suite Opened?", "with its notice under it")
tap(P.testSuite.close)
expect(wait_until(function() return not state().ads.screen.test_suite_open end, 2), "the test suite closes")
screens.tap(P.message.ok, "backscreen")
expect(active(P.backscreen.developer), "the back screen now offers the developer screen")

screens.tap(P.backscreen.developer)
expect(state().screens.shown.path == P.developer.root, "the developer screen opens")
local before = state().records.progress.totalCash
tap(P.developer.addCash)
local s = state()
expect(s.records.progress.totalCash == before + 100000, "Add Cash adds 100,000")
for _, label in ipairs(s.screens.cash_labels) do
  expect(label == "100,000", "every cash label shows 100,000, got " .. label)
end
screens.tap(P.developer.back, "backscreen")
key("back")
expect(screens.current() == "garageScreen", "and the back key returns to the garage")
quit()
