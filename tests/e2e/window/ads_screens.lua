-- The adverts in a real window (--scene game): the banner at the top, a rewarded advert with its
-- countdown, the wait screen, an interstitial before and after its close button comes, the mediation
-- test suite, and the store's review panel over them all, each captured. The CTest checks the
-- interstitial's shot; look at the others.

local function ads() return state().ads end
local function shot(name)
  screenshot(name)
  frames(1) -- written when the next frame is drawn
end

frames(1)
expect(wait_until(function() return ads().initialised and ads().rewarded.slots[1].ready
  and ads().interstitial.slots[1].ready end, 5), "the adverts preload")

invoke("AdMob_Manager.LoadBannerAd", "SMARTBANNER", "Top", true, 0)
expect(wait_until(function() return #ads().screen.banners == 1 end, 2), "the banner is on screen")
frames(2)
shot("ads_banner.png")

invoke("AdMob_Manager.ShowRewardAd", 0)
expect(wait_until(function() return ads().screen.full_screen ~= nil end, 2), "the rewarded advert is up")
seconds(3)
expect(exists("AdManager/Network View/Full Screen/Advert/Card/Close"), "it has its close button")
shot("ads_rewarded.png")
ads_finish()
expect(wait_until(function() return ads().screen.full_screen == nil end, 2), "it closes")

invoke("AdMob_Manager.LoadInterstitialAd", true, true)
frames(10)
expect(active("AdManager/Interstitial Wait Screen"), "the wait screen is up")
shot("ads_wait.png")
expect(wait_until(function() return ads().screen.full_screen ~= nil end, 2), "the interstitial is up")
frames(5)
expect(not active("AdManager/Network View/Full Screen/Advert/Card/Close"), "no close button before 2 s")
shot("ads_interstitial_early.png")
seconds(2)
expect(active("AdManager/Network View/Full Screen/Advert/Card/Close"), "the close button after 2 s")
shot("ads_interstitial.png")
tap("AdManager/Network View/Full Screen/Advert/Card/Close")
expect(wait_until(function() return ads().screen.full_screen == nil end, 2), "the player's tap closes it")
expect(wait_until(function() return not active("AdManager/Interstitial Wait Screen") end, 2), "the wait screen goes")

invoke("AdMob_Manager.ShowMediationTestSuite")
frames(3)
expect(ads().screen.test_suite_open, "the test suite is open")
shot("ads_test_suite.png")
tap("AdManager/Network View/Test Suite/Panel/Card/Close")
expect(wait_until(function() return not ads().screen.test_suite_open end, 2), "its close button closes it")

-- The store's review panel (launched from the rating prompt), drawn above the ad layer.
invoke("UIManager.OpenModalScreen", "ratingScreen")
invoke("GameManager.RequestReviewInfo")
seconds(1) -- the store's answer to the request
invoke("GameManager.LaunchInAppReview")
frames(30)
expect(active("Review Panel/Review Panel"), "the review panel is drawn")
shot("review_panel.png")
tap("Review Panel/Review Panel/Card/Not Now")
expect(wait_until(function() return not active("Review Panel/Review Panel") end, 2), "Not now closes it")
