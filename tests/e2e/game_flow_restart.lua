-- data: game_flow
-- after: game_flow
-- args: --set ads.reachable=false
-- The game's flow, second run on the first run's data: the stars and cash are there; level 2, driven
-- to the finish, pays for the Pickup, bought with exactly its price and driven through level 1; three
-- hard hits wreck it in a level and a quick repair with enough cash drives on.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
local function screen() return state().screens.current end
local function play(level)
  tap("Canvas/Screens/Garage/Play")
  tap("Canvas/Screens/Level Select/Levels/Grid/Level " .. level)
  expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level " .. level .. " loads")
end
local function finish()
  local s = drive.new(drive.keys):finish(60)
  expect(s.screens.current == "levelCompletedScreen", "the level is driven to the finish, on " .. s.screens.current)
  local stars = drive.starsAllowed(s)
  expect(s.level.handler.StarsEarned == stars, "the stars the tasks allow, " .. stars)
  tap("Canvas/Screens/Results/Card/Reward/Collect")
  -- The second completion of a run asks for a rating, over the results.
  if screen() == "ratingScreen" then tap("Canvas/Screens/Rating/Card/Enjoying Step/Not Now") end
  expect(screen() == "levelCompletedScreen", "the results, got " .. screen())
  tap("Canvas/Screens/Results/Card/Stats/Garage")
  expect(screen() == "garageScreen", "Garage leaves the level for the garage")
end

frames(2)
local s = state()
expect(s.records.progress.totalCash == 1000 and s.records.progress.levelsStars[1] == 3,
       "the first run's cash and stars are kept")
expect(s.screens.cash_labels[1] == "1,000", "the cash label shows them")

play(2)
expect(state().level.map == "Hills", "level 2 is on the same map")
finish()
s = state()
expect(s.records.progress.totalCash == 2500, "1000 + 1500, got " .. s.records.progress.totalCash)
expect(s.records.progress.levelsStars[2] == 2, "the four coins meet the score task, not the Pickup's nor the gems'")
expect(not s.session.IsInGame, "out of the level")

tap("Canvas/Screens/Garage/Pick Pickup")
expect(state().vehicles.selected == 1 and state().vehicles.driven == 0, "a locked vehicle is only selected")
expect(active("Canvas/Screens/Garage/Buy") and text("Canvas/Screens/Garage/Buy/Price") == "2,500",
       "the buy button carries its price")
tap("Canvas/Screens/Garage/Buy")
s = state()
expect(s.records.progress.totalCash == 0, "exactly its price leaves 0, got " .. s.records.progress.totalCash)
expect(s.vehicles.unlocked[2] == 1 and s.vehicles.driven == 1, "the Pickup is owned and driven")
expect(active("Canvas/Screens/Garage/Play") and s.screens.cash_labels[1] == "0", "Play returns, the cash reads 0")

play(1)
finish()
s = state()
expect(s.records.progress.totalCash == 1000, "level 1 pays again")
expect(s.session.currentSessionRatingPrompt, "the rating prompt came at the second completion of this run")

play(1)
expect(state().vehicles.roster[2].active, "the Pickup drives")
for hit = 1, 3 do
  expect(screen() == "inGameScreen", "still driving before hit " .. hit)
  invoke("HPManager.TakeDamage", 6)
  seconds(2.1)  -- past the two-second protection
end
s = state()
expect(s.screens.current == "hpRestoreScreen" and s.session.IsPaused and s.level.hp.current == 0,
       "the third hit wrecks the car and pauses")
tap("Canvas/Screens/Repair/Card/Quick Repair")
s = state()
expect(s.screens.current == "inGameScreen" and not s.session.IsPaused, "the repair drives on")
expect(s.level.hp.current == 3 and s.records.progress.totalCash == 500, "full points for 500 cash")
