-- The first start against the feed server (tests/e2e/promo/run.sh starts it): the feed merged, every
-- picture the slots show downloaded and kept on disk, the views of the garage and the level select
-- showing their adverts with an impression each, and a tap on the level select's view through the hit
-- test logging a click with the normalised names and opening the advert's store page; then trips to the
-- garage until every game the slots can show is on disk.
local here = debug.getinfo(1, "S").source:match("^@(.*/)")
local screens = dofile(here .. "../lib/screens.lua")
local promo = dofile(here .. "promo.lua")
local P = screens.paths

frames(2)
-- The virtual clock outruns the network, so the waits are long in frames.
expect(wait_until(function() return state().promo.feed ~= "running" and state().promo.feed ~= "idle" end, 600),
       "the feed routine ends")
local s = state()
expect(s.promo.feed == "done", "the feed is merged, got " .. s.promo.feed)
expect(#s.promo.advertData == 1, "the feed document is merged")
expect(#promo.reports() == 0, "nothing was reported: " .. table.concat(promo.reports(), "; "))

promo.toLevelSelect(screens)

s = state()
local states = promo.imageStates(s)
expect(states.disk >= 2 and states.memory == 0 and states.downloading == 0,
       string.format("the pictures are loaded and kept on disk: %d disk, %d memory, %d downloading",
                     states.disk, states.memory, states.downloading))
local view = promo.view(P.promo.levelSelect, s)
expect(view.sprite ~= "" and view.url:match("^https://127%.0%.0%.1:%d+/store/apps/details%?id=com%.")
       and view.packageName ~= "com.zandel.checkpointdrive",
       "the level select shows another game with its store page: " .. view.packageName .. " " .. view.url)
local label = promo.normalised(s.promo.bundleId) .. "_main_"
-- The analytics wrapper holds events until its service is ready, which may come after the pictures.
expect(wait_until(function() return #promo.events("duz_impression") >= 2 end, 60),
       "an impression for each view shown, got " .. #promo.events("duz_impression"))
local impressions = promo.events("duz_impression")
local seen = false
for _, params in ipairs(impressions) do
  if params[label] == promo.normalised(view.packageName) then seen = true end
end
expect(seen, "the level select's impression names " .. view.packageName .. " under " .. label)

screens.tap(P.promo.levelSelect, "levelSelectScreen")
expect(wait_until(function() return #promo.events("duz_click") > 0 end, 60), "the tap is logged")
frames(5)
local clicks = promo.events("duz_click")
expect(#clicks == 1 and clicks[1][label] == promo.normalised(view.packageName),
       "one click with the normalised names")
local opened = state().session.opened_urls
expect(#opened == 1 and opened[1] == view.url, "the store page is opened: " .. tostring(opened[1]))
-- The restart below needs every game it may show on disk.
promo.bringOnEveryGame(screens)
print("PROMO first run: " .. state().promo.imagesDownloaded .. " pictures downloaded")
