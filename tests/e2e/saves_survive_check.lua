-- data: saves_survive
-- after: saves_survive_restart
-- args: --set ads.reachable=false
-- Third run: the bought skip, the stars of the completion the cash could not take and the cash read
-- beside the bad field are all there.
frames(2)
local p = state().records.progress
expect(#p.levelsStars == 2, "two levels opened, got " .. #p.levelsStars)
expect(p.levelsStars[1] == 0, "the skipped level 1 is opened without stars")
expect(p.levelsStars[2] >= 1, "level 2 keeps its stars")
expect(p.totalCash == 2147483600, "the cash is as it was, got " .. p.totalCash)
