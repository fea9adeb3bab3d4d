-- The analytics service becomes ready while the game runs: calls made before then wait in the queue and
-- are replayed once, in order, after the app-open event and the "REMOTE_CONFIG" subscription.

local logs = {}
local function snapshot()
  local s = state()
  for _, line in ipairs(s.log) do logs[#logs + 1] = line end
  return s
end
local function logged(line)
  for _, l in ipairs(logs) do
    if l == line then return true end
  end
  return false
end

expect(state().analytics ~= nil, "state().analytics is missing: the app must call game::RegisterPlatformAutomation")
local a = snapshot().analytics
expect(not a.initialised, "the analytics service must not be ready when the script starts")
analytics_dependency("Available", -1) -- hold the answer while the game logs
frames(5)

analytics_log_event("duz_impression", "slot", "Slot 1")
analytics_set_user_property("zandel_games_installed", "2")
analytics_log_event("interstitial_ad_load_failed", "error", 3)
analytics_log_error("Feed download failed")
frames(5)
a = snapshot().analytics
-- The cross-promotion manager's start-up reports its installed-games counts first (once per install).
expect(a.queue_length == 6, "6 calls wait for readiness, got " .. a.queue_length)
expect(#a.events == 0, "nothing reaches the service before readiness")

analytics_dependency("Available", 0.25)
expect(wait_until(function()
  local s = snapshot().analytics
  return s.initialised and s.queue_length == 0
end, 5), "the service becomes ready and the queue is replayed")
frames(2)
a = snapshot().analytics

local order = {}
for _, c in ipairs(a.calls) do
  if c.call == "log_event" or c.call == "subscribe" or c.call == "set_user_property" or c.call == "crash_log" then
    order[#order + 1] = c.call .. (c.name and (" " .. c.name) or "")
  end
end
local expected = {
  "log_event app_open",
  "subscribe REMOTE_CONFIG",
  "set_user_property zandel_games_installed",
  "set_user_property morvath_games_installed",
  "log_event duz_impression",
  "set_user_property zandel_games_installed",
  "log_event interstitial_ad_load_failed",
  "crash_log",
}
expect(#order == #expected, "expected " .. #expected .. " calls, got " .. #order .. ": " .. table.concat(order, ", "))
for i, want in ipairs(expected) do
  expect(order[i] == want, "call " .. i .. " should be '" .. want .. "', got '" .. tostring(order[i]) .. "'")
end
expect(a.events[2].params.slot == "slot_1", "the queued parameter value arrives normalised")
expect(a.events[3].params.error == 3, "the integer parameter stays an integer")
expect(a.user_properties.zandel_games_installed == "2", "the user property arrives")
expect(a.crash_log[1] == "Feed download failed", "the queued error report arrives")
expect(#a.user_id == 36 and a.user_id == a.persistant_user_id, "the user id is the anonymous GUID")
expect(a.topics.REMOTE_CONFIG == 1, "REMOTE_CONFIG is stored as subscribed")
expect(a.topics.main == 1, "the main messaging state is set")
local sawInstance = false
for _, l in ipairs(logs) do
  if l:find("Firebase initialised successfully! Instance id: ", 1, true) then sawInstance = true end
end
expect(sawInstance, "the installation id is logged")

-- Tokens and messages arrive on the SDK's thread and become events on the main thread.
analytics_deliver_token("Token ABC")
analytics_deliver_message("sender-1")
frames(3)
a = snapshot().analytics
expect(a.registration_token == "Token ABC", "the token is kept")
expect(a.events[#a.events - 1].name == "messaging_token", "the token is reported")
expect(a.events[#a.events].name == "messaging_message", "the message is reported")
expect(logged("[info] Received message from sender-1"), "the message is logged")

-- With the core library present the bridge reaches the device.
bridge("DisplayToastMessage", "Saved!")
bridge("DoVibration", 99.9, 0.5)
local d = snapshot().device
expect(d.core_library, "the core library is installed in this run")
expect(d.toasts[1].text == "Saved!", "the toast shows")
expect(d.vibrations[1].milliseconds == 99 and d.vibrations[1].amplitude == 128, "vibration arguments are converted")
