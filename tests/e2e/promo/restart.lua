-- The second start on the first one's data directory: the cached records shown before the feed arrives,
-- every picture read from the file cache (the runner checks that the server saw no picture request),
-- and the unchanged feed carrying the loaded pictures over.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local screens = dofile(here .. "../lib/screens.lua")
local promo = dofile(here .. "promo.lua")
local P = screens.paths

frames(2)
expect(screens.current() == "garageScreen", "a returning player starts in the garage")
expect(#state().promo.advertData == 1, "the cache is loaded at start")
expect(wait_until(function() return promo.shows(P.promo.garage) end, 600), "the garage's view shows an advert")
expect(wait_until(function() return state().promo.feed == "done" end, 600), "the feed is merged again")
screens.tap(P.garage.play, "levelSelectScreen")
expect(wait_until(function() return promo.shows(P.promo.levelSelect) end, 600),
       "the level select's view shows an advert")
expect(wait_until(promo.settled, 600), "no picture is still loading")
local s = state()
expect(s.promo.imagesDownloaded == 0, "no picture is downloaded, got " .. s.promo.imagesDownloaded)
expect(s.promo.imagesFromDisk >= 2, "the pictures come from disk, got " .. s.promo.imagesFromDisk)
expect(#promo.reports() == 0, "nothing was reported: " .. table.concat(promo.reports(), "; "))
print("PROMO restart: " .. s.promo.imagesFromDisk .. " pictures from disk")
