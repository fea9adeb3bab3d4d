-- What the cross-promotion scripts share: the slot views by path, the analytics events and crash-log
-- lines they look for, and the feed's own fields of the live records (what a failed feed must leave).
--   local promo = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "promo.lua")
local M = {}

-- The view at a path (screens.paths.promo), as state().promo reports it.
function M.view(path, s)
  for _, view in ipairs((s or state()).promo.views) do
    if view.path == path then return view end
  end
  error("no slot view at " .. path)
end

function M.shows(path) return M.view(path).assigned end

-- The events of that name the analytics service received, each its params table.
function M.events(name)
  local out = {}
  for _, event in ipairs(state().analytics.events) do
    if event.name == name then out[#out + 1] = event.params end
  end
  return out
end

-- The cross-promotion lines of the crash-reporting log.
function M.reports(s)
  local out = {}
  for _, line in ipairs((s or state()).analytics.crash_log) do
    if line:match("^DUZ ") then out[#out + 1] = line end
  end
  return out
end

-- The records as the feed gave them, one line per advert: image state and rotation left out, since
-- loading pictures and refreshing slots change those in every run.
function M.feedFields(s)
  local lines = {}
  for f, file in ipairs((s or state()).promo.advertData) do
    for _, slot in ipairs(file.slotInts) do
      for _, ad in ipairs(slot.advert) do
        lines[#lines + 1] = table.concat({f, slot.slotInt, ad.slotChar, ad.packageName, ad.adUrl, ad.imgUrl,
                                          ad.newUpdateTime, tostring(ad.isActive), tostring(ad.isSelf)}, " ")
      end
    end
  end
  return table.concat(lines, "\n")
end

-- How many adverts have their picture in each state (none, downloading, memory, disk).
function M.imageStates(s)
  local counts = {none = 0, downloading = 0, memory = 0, disk = 0}
  for _, file in ipairs((s or state()).promo.advertData) do
    for _, slot in ipairs(file.slotInts) do
      for _, ad in ipairs(slot.advert) do counts[ad.image] = counts[ad.image] + 1 end
    end
  end
  return counts
end

-- Whether every advert the screens' views can bring on (those of the first feed document, active, not
-- this game) has its picture on disk.
function M.allOnDisk(s)
  local file = (s or state()).promo.advertData[1]
  if not file then return false end
  for _, slot in ipairs(file.slotInts) do
    for _, ad in ipairs(slot.advert) do
      if ad.isActive and not ad.isSelf and ad.image ~= "disk" then return false end
    end
  end
  return true
end

function M.settled() return M.imageStates().downloading == 0 end

-- A first start's way to the level select, each view waited for as its screen opens: the consent, the
-- garage (its banner), the level select (its icon), then no picture still loading.
function M.toLevelSelect(screens)
  local P = screens.paths
  screens.tap(P.consent.continue, "garageScreen")
  expect(wait_until(function() return M.shows(P.promo.garage) end, 600), "the garage's view shows an advert")
  screens.tap(P.garage.play, "levelSelectScreen")
  expect(wait_until(function() return M.shows(P.promo.levelSelect) end, 600),
         "the level select's view shows an advert")
  expect(wait_until(M.settled, 600), "the pictures are downloaded")
end

-- Trips from the level select to the garage and back until every game the slots can show has its picture
-- on disk: each opening moves its slot's rotation on, and an image routine loads the games its offsets
-- show at that moment (routines that overlap may miss one, so it takes a few).
function M.bringOnEveryGame(screens)
  local P = screens.paths
  for _ = 1, 8 do
    if M.allOnDisk() then return end
    screens.tap(P.levelSelect.back, "garageScreen")
    expect(wait_until(M.settled, 600), "the garage's picture loads")
    screens.tap(P.garage.play, "levelSelectScreen")
    expect(wait_until(M.settled, 600), "the level select's pictures load")
  end
  expect(M.allOnDisk(), "every game the slots can show has its picture on disk")
end

-- The normalised names of a click or an impression: the label is this game's package followed by
-- (main) or (backscreen), the value the promoted package, both with their dots as underscores.
function M.normalised(name) return (name:gsub("[^%w]", "_")) end

return M
