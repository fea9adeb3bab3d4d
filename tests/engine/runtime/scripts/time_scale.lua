-- A time scale of 0 stops scaled waits and fixed steps while real-time waits go on.
frames(1)
set_time_scale(0)
local steps = state().probes.fixed_steps
local scaled = probe_start("seconds", 0.2)
local real = probe_start("realtime", 0.2)
seconds(1)
local s = state()
expect(s.time_scale == 0, "the time scale reads 0")
expect(s.probes.fixed_steps == steps, "no fixed step runs while the time scale is 0")
expect(s.probes.list[scaled].status == "waiting", "a scaled wait does not end while time stands still")
expect(s.probes.list[real].status == "done", "a real-time wait ends anyway")

set_time_scale(1)
seconds(0.5)
s = state()
expect(s.probes.fixed_steps - steps >= 24 and s.probes.fixed_steps - steps <= 26, "fixed steps resume at 50 per second")
expect(s.probes.list[scaled].status == "done", "the scaled wait ends once time runs again")
