-- args: --scene game
-- Failed loads in the game scene: the network set to serve nothing retries the slot after 0 and then
-- 10 s, a fill resets the count, and with the network switched off a failure is reported (and counted
-- in analytics) but not retried. Bad calls of the ads verbs are refused with a clear message.

local function ads() return state().ads end
local function rewarded() return ads().rewarded.slots[1] end
local function count(name)
  local n = 0
  for _, e in ipairs(ads().events) do
    if e.name == name then n = n + 1 end
  end
  return n
end

frames(1) -- the manager wakes with the first frame; its loads start once the network is ready
ads_outcome("rewarded", "no_fill", 0.5)
expect(wait_until(function() return ads().initialised end, 5), "the manager initialises")
expect(wait_until(function() return count("OnRewardAdFailedToLoad") == 2 end, 3),
  "the first failure is retried at once, and fails too")
expect(rewarded().retries == 1, "one retry made")
seconds(5)
expect(rewarded().retries == 1 and not rewarded().loading, "the next retry waits 10 s")
ads_outcome("rewarded", "fill", 0.2)
expect(wait_until(function() return rewarded().ready end, 8), "the retry after 10 s fills")
expect(rewarded().retries == 0, "and resets the count")

ads_reachable(false)
expect(not ads().reachable, "the network is off")
local failed = count("OnRewardAdFailedToLoad")
invoke("AdMob_Manager.DestroyRewardAd")
invoke("AdMob_Manager.LoadRewardAd", false)
expect(wait_until(function() return count("OnRewardAdFailedToLoad") > failed end, 2), "the load fails")
seconds(15)
expect(not rewarded().loading and rewarded().retries == 0, "no retry while the network is off")
local sent = 0
for _, e in ipairs(state().analytics.events) do
  if e.name == "reward_ad_load_failed" then sent = sent + 1 end
end
expect(sent == 3, "every failure reached analytics, got " .. sent)

local ok, message = pcall(ads_outcome, "popup", "fill")
expect(not ok and message:find("argument 1 'format': expected an advert format", 1, true), message)
ok, message = pcall(ads_outcome, "banner", "maybe")
expect(not ok and message:find("expected an outcome (fill, no_fill, error), got 'maybe'", 1, true), message)
ok, message = pcall(ads_finish)
expect(not ok and message:find("no full-screen advert is on screen", 1, true), message)
