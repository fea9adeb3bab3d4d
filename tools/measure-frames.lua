-- args: --set ads.reachable=false
-- The windowed frame times of every screen and level, as a player meets them: each screen is reached by
-- the taps a player makes and held for a while, each level is started and driven by the autopilot for a
-- few seconds. Prints one line per stage (median and 95th percentile of the frames' wall milliseconds,
-- from frame_times()) and, per level, the costliest frame of its start over that level's
-- steady median. tools/measure-frames runs it under Xvfb, pinned, at two llvmpipe threads.
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../tests/e2e/lib/screens.lua")
local P = screens.paths

local HOLD = 90        -- frames sampled per screen
local DRIVE = 180      -- frames sampled per level, after its start has settled
local LEVELS = 20

local function percentile(values, q)
  local sorted = {}
  for i, v in ipairs(values) do sorted[i] = v end
  table.sort(sorted)
  return sorted[math.floor(q * (#sorted - 1)) + 1]
end

-- Runs n frames and returns the wall times of each, and the CPU milliseconds the process spent per
-- frame (every thread, llvmpipe's raster threads among them): the figure that holds on a busy machine,
-- where wall times also count the waits for a core.
local function sample(n)
  frame_times()
  local cpu = os.clock()
  frames(n)
  cpu = (os.clock() - cpu) * 1000 / n
  local times = {}
  for i, t in ipairs(frame_times()) do times[i] = t.total end
  return times, cpu
end

local rows = {}
local function report(name, times, cpu, extra)
  rows[#rows + 1] = string.format("%-16s median %6.2f ms  p95 %6.2f ms  cpu %6.2f ms  n %4d%s", name,
                                  percentile(times, 0.5), percentile(times, 0.95), cpu, #times, extra or "")
  print(rows[#rows])
  io.stdout:flush()
end

local function hold(name, screen)
  if screen then expect(screens.current() == screen, name .. ": expected " .. screen .. ", got " .. screens.current()) end
  frames(10)  -- tweens and layout settle
  report(name, sample(HOLD))
end

-- Frames until the level is being played, and one second more: the start a player sees. Returns the
-- costliest of them, with its breakdown.
local function start(level)
  frame_times()
  invoke("LevelManager.SetLevel", level, false)
  expect(wait_until(function() return state().level.isLevelInProgress end, 20), "level " .. level .. " starts")
  frames(60)
  local worst = {total = 0}
  for _, t in ipairs(frame_times()) do
    if t.total > worst.total then worst = t end
  end
  return worst
end

frames(2)
hold("consent", "gdprScreen")
screens.tap(P.consent.continue, "garageScreen")
hold("garage")
screens.tap(P.garage.settings, "changeControlsScreen")
hold("settings")
screens.tap(P.controls.back, "garageScreen")
screens.tap(P.garage.play, "levelSelectScreen")
hold("level_select")
screens.tap(P.levelSelect.level(1), "loadingScreen")
report("loading", sample(20))
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
seconds(1)
hold("hud", "inGameScreen")
screens.tap(P.hud.tasks, "levelInfoScreen")
hold("level_info")
screens.tap(P.levelInfo.close, "inGameScreen")
screens.back("pauseScreen")
hold("pause")
screens.back("backscreen")
hold("backscreen")
screens.back("pauseScreen")
screens.tap(P.pause.resume, "inGameScreen")
invoke("LevelManager.LevelComplete")
expect(wait_until(function() return state().screens.current == "levelCompletedScreen" end, 5), "the results show")
hold("results")

for level = 1, LEVELS do
  local worst = start(level)
  autopilot({wait = false})
  local times, cpu = sample(DRIVE)
  local steady = percentile(times, 0.5)
  report("level_" .. level, times, cpu,
         string.format("  start %6.2f ms (+%.2f: scene %.2f, render %.2f, present %.2f)", worst.total,
                       worst.total - steady, worst.scene, worst.render, worst.present))
end
log(#rows .. " stages measured")
