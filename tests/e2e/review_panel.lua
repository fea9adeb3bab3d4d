-- The store's in-app review from the rating prompt: the session requests a review flow, launches it,
-- and the store's panel is drawn over the game until the player rates (here with four stars).
frames(2)
invoke("UIManager.OpenModalScreen", "ratingScreen")
invoke("GameManager.RequestReviewInfo")
seconds(1)  -- the store answers the request on its own thread, within 0.3 s
invoke("GameManager.LaunchInAppReview")
expect(wait_until(function() return active("Review Panel/Review Panel") end, 5), "the store's panel is drawn")
expect(text("Review Panel/Review Panel/Card/Title") == "Rate this game", "it asks for a rating")
tap("Review Panel/Review Panel/Card/Star 4")
expect(wait_until(function() return not active("Review Panel/Review Panel") end, 5), "rating closes it")
