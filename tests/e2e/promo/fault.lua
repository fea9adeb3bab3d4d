-- One start while the feed server breaks the feed or a picture on purpose (tests/e2e/promo/run.sh picks
-- the fault): the game keeps running and showing the cached adverts, the feed's records and the stored
-- cache stay as they were, no picture file is written, and one error report says what failed (printed
-- for the runner to check its text). A picture fault may be met by two routines of the same slot (the
-- start-up refresh and the one after the feed may overlap), so it may be reported twice, alike.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local P = dofile(here .. "../lib/screens.lua").paths
local promo = dofile(here .. "promo.lua")

frames(2)
local before = promo.feedFields()
local cache = prefs_get("DUZAdvertData")
expect(before ~= "" and cache, "the earlier runs left a cache")
expect(wait_until(function() return #promo.reports() > 0 or state().promo.feed == "failed" end, 120),
       "the fault is reported")
frames(30)  -- time for a second report, were there one
local reports = promo.reports()
local s = state()
if s.promo.feed == "failed" then
  expect(#reports == 1, "one error report, got " .. #reports .. ": " .. table.concat(reports, "; "))
  expect(promo.feedFields(s) == before, "a failed feed leaves the live records as they were")
  expect(prefs_get("DUZAdvertData") == cache, "and the stored cache")
else
  for _, line in ipairs(reports) do
    expect(line == reports[1], "one fault, one report: " .. table.concat(reports, "; "))
  end
end
print("PROMO report: " .. reports[1])
expect(promo.view(P.promo.garage, s).assigned, "the garage still shows a cached advert")
expect(s.screens.current == "garageScreen", "the game runs on in the garage")
