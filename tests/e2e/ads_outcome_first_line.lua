ads_outcome("interstitial", "no_fill")
-- A script configures the game on its first line, before any frame has run: the outcome goes to the ad
-- units of the record the manager then wakes with, so the preloaded interstitial does not fill.
local function failed()
  for _, e in ipairs(state().ads.events) do
    if e.name == "OnInterstitialAdFailedToLoad" then return true end
  end
  return false
end
expect(state().frame == 0, "no frame ran before the outcome was set")
expect(wait_until(function() return state().ads.initialised end, 10), "the manager initialises")
expect(wait_until(failed, 10), "the preloaded interstitial fails to fill")
local slot = state().ads.interstitial.slots[1]
expect(slot.ad_unit == "cd-android/interstitial-0" and not slot.ready, "on the Android record's ad unit")
