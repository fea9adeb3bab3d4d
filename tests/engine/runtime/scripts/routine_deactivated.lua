-- A routine whose object is deactivated ends silently and never resumes, even once reactivated.
local id = probe_start("seconds", 0.5)
frames(5)
probe_active(false)
local s = state()
expect(s.probes.list[id].status == "ended", "deactivating the object ends the routine at once")
for _, line in ipairs(s.log) do
  expect(not line:find("%[error%]"), "ending a routine logs no error: " .. line)
end
probe_active(true)
seconds(1)
expect(state().probes.list[id].status == "ended", "the routine does not come back with its object")
expect(state().scene.routines == 0, "no routine is left running")
