-- args: --set ads.reachable=false --frames 9000
-- Hard hits cost hit points: a run of level 1 earns the cash first, then the restarted level's car is
-- reversed into the barrier behind the start three times, each after the two-second protection has
-- run out; the third wrecks it and the repair screen opens. Its quick repair, tapped, takes the cash and
-- gives the points back, and the car drives on through the gates to the finish.
local drive = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/drive.lua")
local function screen() return state().screens.current end
local function hp() return state().level.hp end

drive.start(1, "Arrows")
local driver = drive.new(drive.onscreen)
expect(driver:finish(60).screens.current == "levelCompletedScreen", "the first run finishes")
expect(state().records.progress.totalCash == 1000, "and pays 1000")
tap("Canvas/Screens/Results/Card/Reward/Collect")
tap("Canvas/Screens/Results/Card/Stats/Restart")
expect(wait_until(function() return state().level.isLevelInProgress and screen() == "inGameScreen" end, 10),
       "the level starts again")
expect(hp().current == 3, "with full hit points")

local barrier = "Barrier"  -- collisions name the objects
local hits = {}
while screen() == "inGameScreen" and #hits < 3 do
  local before = hp().current
  -- Back into the barrier: from a stop the brake pedal reverses. Each state() hands over the collisions
  -- since the one before, so the wait collects them.
  local crash
  driver:hold({brake = true})
  expect(wait_until(function()
    local s = state()
    for _, event in ipairs(s.physics.events) do
      if event.kind == "collision_enter" and event.b == barrier then crash = event end
    end
    return s.level.hp.current < before or s.screens.current ~= "inGameScreen"
  end, 8), "reversing into the barrier is a hard hit")
  expect(crash and crash.relative_speed >= 2, "the car hit the barrier hard")
  hits[#hits + 1] = crash.relative_speed
  driver:hold({})
  if screen() ~= "inGameScreen" then break end
  expect(hp().onCooldown, "a hit starts the protection")
  -- Pull away while the protection runs out, so the next hit counts.
  driver:hold({gas = true})
  seconds(1.5)
  driver:hold({brake = true})
  expect(wait_until(function() return drive.car().speed < 0.1 end, 5), "stopped")
  expect(wait_until(function() return not hp().onCooldown end, 3), "the protection ends")
end
expect(#hits == 3, "three hard hits, got " .. #hits)
local s = state()
expect(s.screens.current == "hpRestoreScreen" and s.session.IsPaused and s.level.hp.current == 0,
       "the third hit wrecks the car and pauses, on " .. s.screens.current)

tap("Canvas/Screens/Repair/Card/Quick Repair")
s = state()
expect(s.screens.current == "inGameScreen" and not s.session.IsPaused, "the repair drives on")
expect(s.level.hp.current == 3 and s.records.progress.totalCash == 500, "full points for 500 cash, cash "
       .. s.records.progress.totalCash)

s = driver:finish(60)
if s.screens.current == "ratingScreen" then
  -- The second completion of a run asks for a rating, over the results.
  tap("Canvas/Screens/Rating/Card/Enjoying Step/Not Now")
  s = state()
end
expect(s.screens.current == "levelCompletedScreen", "the repaired car finishes, on " .. s.screens.current)
expect(s.records.progress.totalCash == 1500, "and earns the reward again")
