-- data: game_flow
-- args: --set ads.reachable=false
-- The game's flow, first run: the consent screen a new player sees first, the garage, the level select, level 1 loading (no advert, so only the
-- fixed pauses) and being played with the car driven by the keys through the gates into the finish zone,
-- which completes it, then the reward and the statistics; the stars and the cash are stored for the next
-- run (game_flow_restart.lua).
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
local function screen() return state().screens.current end
local function body(name)
  for _, b in ipairs(state().physics.bodies) do
    if b.name == name then return b end
  end
end

frames(2)
expect(screen() == "gdprScreen", "a new player is asked for consent first, got " .. screen())
tap("Canvas/Screens/Consent/Card/Continue")
expect(inspect("AdMob_Manager").isGrantedPersonalisation, "Agree & Continue grants personalised adverts")
local s = state()
expect(s.screens.current == "garageScreen", "then the garage, got " .. s.screens.current)
expect(not s.session.IsInGame and s.vehicles.selected == 0 and s.vehicles.driven == 0,
       "not in a level, vehicle 0 selected and driven")
expect(s.records.progress.totalCash == 0 and #s.records.progress.levelsStars == 0, "a fresh save")
expect(s.screens.cash_labels[1] == "0", "the cash label shows 0")

-- The keys steer nothing in the wheel scheme the game starts with: the player picks the arrows.
drive.chooseScheme("Arrows")
expect(state().records.settings.inputMethod == "Arrows", "the choice is saved")

tap("Canvas/Screens/Garage/Play")
expect(screen() == "levelSelectScreen", "Play opens the level select")

tap("Canvas/Screens/Level Select/Levels/Grid/Level 1")
expect(screen() == "loadingScreen", "a level tile opens the loading screen")
local started = state().time
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
s = state()
local took = s.time - started
-- The ad network cannot be reached, so the interstitial the loading asks for fails at once (0.1 s).
expect(took > 1.95 and took < 2.25, "without an advert the load waits only 1.5 s + 0.5 s, took " .. took)
expect(s.ads.screen.full_screen == nil, "no advert was shown")
expect(s.screens.current == "inGameScreen" and s.session.IsInGame and not s.session.IsPaused,
       "the level is being played")
expect(s.level.selectedLevelId == 1 and s.level.map == "Hills" and s.level.clock == "00:00", "level 1 on Hills")
expect(text("Canvas/Screens/In Game/Level/Title") == "LVL 1", "the HUD names the level")
local car = body("Starter")
expect(car and math.abs(car.position[3]) < 0.5, "the car stands at the level's start")

-- The driving input feeds the car each physics step: the gas key is the on-screen pedal.
key_down("up")
seconds(3)
car = body("Starter")
expect(car.position[3] > 10 and car.speed > 5, "the throttle drives the car down the road")
key_up("up")
key_down("down")
seconds(2)
key_up("down")
-- The clock on screen is refreshed once a second.
s = state()
expect(s.level.currentTime > 4.9 and s.level.currentTime < 5.1 and s.level.clock:match("^00:0[45]$"),
       "the clock shows the time, got " .. s.level.clock)

s = drive.new(drive.keys):finish(50)
expect(s.screens.current == "levelCompletedScreen" and s.session.IsPaused, "the stop in the finish zone completes the level and pauses it")
expect(text("Canvas/Screens/Results/Card/Reward/Amount") == "1000", "the reward is the level's 1000")
expect(text("Canvas/Screens/Results/Card/Reward/Triple/Amount") == "3000", "an advert would triple it")
expect(s.records.progress.totalCash == 1000, "the reward is paid at completion")
-- The three coins on the road within the minute: both tasks met.
local stars = drive.starsAllowed(s)
expect(stars == 3 and s.records.progress.levelsStars[1] == stars, "three stars stored, got "
       .. tostring(s.records.progress.levelsStars[1]))
expect(text("Canvas/Screens/Results/Card/Reward/Tips") == "Well Played!", "no tip when nothing was missed")
local runTime = s.level.currentTime
expect(s.screens.completed_labels[1] == "Completed 1/20", "the progress label follows")

tap("Canvas/Screens/Results/Card/Reward/Collect")
s = state()
expect(active("Canvas/Screens/Results/Card/Stats") and not active("Canvas/Screens/Results/Card/Reward"),
       "Collect shows the statistics")
expect(text("Canvas/Screens/Results/Card/Stats/Numbers/Score") == "Score: 2620", "1.5 x (750 + 1000) for three stars")
expect(text("Canvas/Screens/Results/Card/Stats/Numbers/Cash") == "1000", "the cash won")
expect(text("Canvas/Screens/Results/Card/Stats/Numbers/Time") == string.format("%02d:%02d", runTime // 60, runTime % 60 // 1),
       "the time of the run, " .. runTime .. " s")
expect(s.screens.cash_labels[1] == "1,000", "the cash label shows the new balance")
