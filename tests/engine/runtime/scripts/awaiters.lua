-- Every kind of routine wait resumes when it should, on the virtual clock (60 frames per second).
local function probe(id) return state().probes.list[id] end

local next_frame = probe_start("next_frame")
local end_of_frame = probe_start("end_of_frame")
local frames3 = probe_start("frames", 3)
local half_second = probe_start("seconds", 0.5)
local real_quarter = probe_start("realtime", 0.25)
local until_flag = probe_start("until")
local async = probe_start("async")
local start = state().frame

frames(1)
expect(probe(next_frame).status == "done" and probe(next_frame).end_frame == start + 1, "NextFrame resumes in the next frame")
expect(probe(end_of_frame).status == "done" and probe(end_of_frame).end_frame == start + 1, "EndOfFrame resumes at the end of the frame")
expect(probe(frames3).status == "waiting", "WaitFrames(3) is still waiting after one frame")
frames(2)
expect(probe(frames3).status == "done" and probe(frames3).end_frame == start + 3, "WaitFrames(3) resumes three frames later")

wait_until(function() return probe(real_quarter).status == "done" end, 1)
local r = probe(real_quarter)
expect(r.end_real - r.start_real >= 0.25 - 1e-6 and r.end_real - r.start_real < 0.25 + 1 / 30, "WaitSecondsRealtime(0.25) waits a quarter second")

wait_until(function() return probe(half_second).status == "done" end, 2)
local h = probe(half_second)
expect(math.abs(h.end_scaled - h.start_scaled - 0.5) < 1 / 30, "WaitSeconds(0.5) waits half a second of scaled time")

frames(5)
expect(probe(until_flag).status == "waiting", "WaitUntil waits while its condition is false")
probe_flag(true)
frames(1)
expect(probe(until_flag).status == "done", "WaitUntil resumes once its condition holds")

expect(probe(async).status == "waiting", "an async result not yet set keeps the routine waiting")
probe_resolve(42)
frames(1)
expect(probe(async).status == "done" and probe(async).argument == 42, "the async result reaches the routine")
