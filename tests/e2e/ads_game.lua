-- args: --scene game
-- The ad manager in the game scene against the local ad network: it initialises and preloads, a
-- rewarded advert watched to the end pays its reward before it closes and one closed early pays
-- nothing, an interstitial comes through the wait screen with the banner hidden under it, and the
-- banner moves between the top and the bottom of the screen without a reload.

local function ads() return state().ads end
local function slot(format) return ads()[format].slots[1] end
-- The newest seq of an event of that name (0 when never raised).
local function last(name)
  local seq = 0
  for _, e in ipairs(ads().events) do
    if e.name == name then seq = e.seq end
  end
  return seq
end
local function banner() return ads().screen.banners[1] end
local function fullScreen() return ads().screen.full_screen end

frames(1)
expect(ads().manager, "the game scene has the ad manager")
expect(ads().platform == "android", "headless plays the Android build")
expect(wait_until(function() return ads().initialised end, 5), "the manager initialises against the network")
expect(last("OnAdMobReady") > 0, "OnAdMobReady was raised")
expect(wait_until(function()
  return slot("rewarded").ready and slot("interstitial").ready and slot("rewarded_interstitial").ready
    and slot("banner").ready
end, 5), "the rewarded advert, the rewarded interstitial, the interstitial and the automatic banner preload")
expect(slot("rewarded").ad_unit == "cd-android/rewarded-0", "the Android record's ad units")
expect(banner() == nil, "the automatic banner waits for a screen to ask for it")

-- A screen asks for the banner at the top, another at the bottom: the same view moves.
invoke("AdMob_Manager.LoadBannerAd", "SMARTBANNER", "Top", true, 0)
expect(wait_until(function() return banner() ~= nil end, 2), "the banner shows at the top")
expect(banner().placement == "top" and banner().y == 0, "at the top edge")
invoke("AdMob_Manager.LoadBannerAd", "SMARTBANNER", "Bottom", true, 0)
expect(wait_until(function() return banner() ~= nil and banner().placement == "bottom" end, 2), "then at the bottom")
local b = banner()
expect(math.abs(b.y + b.height - state().ui.screen.height) < 1, "against the bottom edge")
expect(slot("banner").position == "bottom" and slot("banner").ready, "the slot remembers the bottom anchor")

-- A rewarded advert watched to the end: the reward event comes before the close event.
invoke("AdMob_Manager.ShowRewardAd", 0)
expect(wait_until(function() return fullScreen() ~= nil end, 2), "the rewarded advert is on screen")
expect(fullScreen().format == "rewarded" and fullScreen().close_button, "with its close button")
expect(slot("rewarded").visible, "the slot is on screen")
ads_finish()
expect(wait_until(function() return last("OnRewardAdClosed") > 0 end, 2), "it closes")
expect(last("OnRewardAdRewarded") > 0, "the reward was paid")
expect(last("OnRewardAdRewarded") < last("OnRewardAdClosed"), "before the close")
expect(fullScreen() == nil, "nothing full-screen is left")

-- The slot reloads 5 s after the close; that advert, closed early, pays nothing.
expect(not slot("rewarded").ready, "the closed advert is gone")
expect(wait_until(function() return slot("rewarded").ready end, 8), "the rewarded slot reloads")
local paid = last("OnRewardAdRewarded")
local closed = last("OnRewardAdClosed")
invoke("AdMob_Manager.ShowRewardAd", 0)
expect(wait_until(function() return fullScreen() ~= nil end, 2), "the second rewarded advert is on screen")
seconds(1)
expect(fullScreen().reward_seconds_left > 10, "its countdown runs")
ads_close()
expect(wait_until(function() return last("OnRewardAdClosed") > closed end, 2), "closed early")
expect(last("OnRewardAdRewarded") == paid, "no reward for an advert closed early")

-- An interstitial between levels: the wait screen first, with the banner hidden under it.
expect(banner() ~= nil, "the banner is up before the interstitial")
invoke("AdMob_Manager.LoadInterstitialAd", true, true)
expect(ads().banner.overlay_depth == 1, "the wait screen hides the banner as an overlay")
frames(1)
expect(active("AdManager/Interstitial Wait Screen") and ads().interstitial.wait_screen, "the wait screen is up")
expect(wait_until(function() return fullScreen() ~= nil end, 2), "the interstitial follows after a second")
expect(fullScreen().format == "interstitial" and not fullScreen().close_button, "no close button yet")
expect(banner() == nil, "no banner over it")
expect(not pcall(ads_close), "an interstitial cannot be closed before its close button is there")
seconds(2)
expect(fullScreen().close_button, "the close button comes after 2 s")
ads_close()
expect(wait_until(function() return not ads().interstitial.wait_screen end, 2), "the wait screen goes with it")
expect(not active("AdManager/Interstitial Wait Screen"), "and its object is off")
expect(ads().banner.overlay_depth == 0, "the overlay ends")
expect(wait_until(function() return banner() ~= nil end, 2), "the banner is back as it was")
expect(wait_until(function() return slot("interstitial").ready end, 3), "the interstitial slot reloads at once")
