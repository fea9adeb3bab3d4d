-- args: --set ads.reachable=false --frames 3000
-- The garage sells a vehicle as a player buys it: with 3,000 cash saved (set up through the store
-- before the game starts) the player picks the Pickup, which shows Buy with its 2,500 price, taps Buy,
-- and the garage then offers Play for it, with the 500 left on the cash label.
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/screens.lua")
local P = screens.paths

-- {"totalLevels":20,"totalCash":3000,"unlockedCars":[true, then false for the roster's 15 other places],
-- "levelsStars":[]}, as the store keeps it (Base64 of the JSON).
prefs_set("ProgressData",
          "eyJ0b3RhbExldmVscyI6MjAsInRvdGFsQ2FzaCI6MzAwMCwidW5sb2NrZWRDYXJzIjpbdHJ1ZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxm"
          .. "YWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZSxmYWxzZV0sImxldmVsc1N0YXJzIjpbXX0=")
frames(2)
screens.tap(P.consent.continue, "garageScreen")
local s = state()
expect(s.records.progress.totalCash == 3000 and s.screens.cash_labels[1] == "3,000", "the saved cash is shown")

screens.tap(P.garage.pick[1], "garageScreen")
s = state()
local buy = screens.control(P.garage.buy, s)
expect(buy and buy.active and buy.interactable and buy.label == "2,500", "Buy shows the Pickup's price, got "
       .. (buy and buy.label or "no Buy"))
expect(not screens.control(P.garage.play, s).active, "no Play for a vehicle not owned")

screens.tap(P.garage.buy, "garageScreen")
s = state()
expect(s.records.progress.totalCash == 500 and s.screens.cash_labels[1] == "500", "the price is paid")
expect(s.records.progress.unlockedCars[2] == true and s.vehicles.selected == 1, "the Pickup is owned and selected")
expect(screens.control(P.garage.play, s).active and not screens.control(P.garage.buy, s).active,
       "the garage offers Play for it now")

-- The star-priced Rally shows its star price and cannot be bought for cash.
screens.tap(P.garage.pick[2], "garageScreen")
buy = screens.control(P.garage.buy, state())
expect(buy and buy.active and buy.label:match("6"), "the Rally shows its 6-star price, got " .. (buy and buy.label or "no Buy"))
