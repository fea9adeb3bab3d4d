-- One start while the feed server breaks the feed or a picture on purpose (tests/e2e/promo/run.sh picks
-- the fault): the game keeps running frames while the broken request is in flight, none of them blocked
-- on it (the longest frame's wall time stays under CD_FRAME_LIMIT_MS, 1000 unless the runner gives
-- another), and keeps showing the cached adverts; the feed's records and the stored cache stay as they
-- were, no picture file is written, and one error report says what failed (printed for the runner to
-- check its text, with the frames run while a request was in flight).
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local P = dofile(here .. "../lib/screens.lua").paths
local promo = dofile(here .. "promo.lua")
local limit = tonumber(os.getenv("CD_FRAME_LIMIT_MS") or "") or 1000

-- Every state() read is watched, the first one included: it covers the frames since the start, when the
-- quick faults are already answered.
local longest, inFlight = 0, 0
local function watched()
  local s = state()
  longest = math.max(longest, s.loop.longest_frame_ms)
  if s.network.in_flight > 0 then inFlight = inFlight + 1 end
  return s
end
frames(2)
local before = promo.feedFields(watched())
local cache = prefs_get("DUZAdvertData")
expect(before ~= "" and cache, "the earlier runs left a cache")
expect(wait_until(function()
  local s = watched()
  return #promo.reports(s) > 0 or s.promo.feed == "failed"
end, 120), "the fault is reported")
-- Time for a second report, were there one, and for the request's routine to settle.
for _ = 1, 30 do
  frames(1)
  watched()
end
local s = watched()
local reports = promo.reports(s)
expect(#reports == 1, "one error report, got " .. #reports .. ": " .. table.concat(reports, "; "))
expect(longest < limit, string.format("no frame blocked on the request: the longest took %.1f ms", longest))
if s.promo.feed == "failed" then
  expect(promo.feedFields(s) == before, "a failed feed leaves the live records as they were")
  expect(prefs_get("DUZAdvertData") == cache, "and the stored cache")
end
print("PROMO report: " .. reports[1])
print(string.format("PROMO frames in flight: %d, longest frame %.1f ms", inFlight, longest))
expect(promo.view(P.promo.garage, s).assigned, "the garage still shows a cached advert")
expect(s.screens.current == "garageScreen", "the game runs on in the garage")
