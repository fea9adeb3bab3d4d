-- args: --set ads.reachable=false --frames 6000
-- The screens a player walks through before and around driving, each step a tap through the hit test
-- or the back key: the consent screen of a first start, the garage, the level select and back, the back
-- screen over the menus, level 1 with its HUD, the pause screen from the back key and from the HUD's
-- pause button, the back screen over the pause screen and back, the level's tasks, and resuming.
local screens = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "lib/screens.lua")
local P = screens.paths

frames(2)
local s = state()
expect(s.screens.current == "gdprScreen", "a new player is asked for consent first, got " .. s.screens.current)
local continue = screens.control(P.consent.continue, s)
expect(continue and continue.active and continue.interactable, "Agree & Continue can be pressed")
expect(#s.screens.shown.texts > 0, "the consent screen says something")

screens.tap(P.consent.continue, "garageScreen")
expect(inspect("AdMob_Manager").isGrantedPersonalisation, "agreeing grants personalised adverts")
s = state()
expect(screens.control(P.garage.play, s).active and not screens.control(P.garage.buy, s).active,
       "the owned starter car offers Play, not Buy")

-- The back key outside a level toggles the back screen over the current screen.
screens.back("backscreen")
s = state()
expect(s.screens.backscreen and s.screens.stack[#s.screens.stack] == "garageScreen", "over the garage")
screens.back("garageScreen")
expect(not state().screens.backscreen, "the second press closes it")
-- Its Stay button closes it as the key does.
screens.back("backscreen")
screens.tap(P.backscreen.stay, "garageScreen")

screens.tap(P.garage.play, "levelSelectScreen")
screens.tap(P.levelSelect.back, "garageScreen")
screens.tap(P.garage.play, "levelSelectScreen")
screens.tap(P.levelSelect.level(1), "loadingScreen")
expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
s = state()
expect(s.screens.current == "inGameScreen" and s.session.IsInGame and not s.session.IsPaused, "level 1 is played")
expect(text(P.hud.title) == "LVL 1", "the HUD names the level")
expect(screens.hudShowsScheme(s.input.scheme), "the HUD shows the stored scheme's controls (" .. s.input.scheme .. ")")

-- In a running level the back key pauses it; paused, it toggles the back screen, and again returns.
screens.back("pauseScreen")
expect(state().session.IsPaused, "the back key pauses the level")
screens.back("backscreen")
s = state()
expect(s.session.IsPaused and s.screens.stack[#s.screens.stack] == "pauseScreen", "over the pause screen, still paused")
screens.back("pauseScreen")
screens.tap(P.pause.resume, "inGameScreen")
expect(not state().session.IsPaused, "Resume lets the level run again")

-- The HUD's own pause button.
screens.tap(P.hud.pause, "pauseScreen")
expect(state().session.IsPaused, "the pause button pauses")
screens.tap(P.pause.resume, "inGameScreen")

-- The level's tasks, over the level, which waits under them.
screens.tap(P.hud.tasks, "levelInfoScreen")
expect(state().session.IsPaused, "the tasks screen pauses the level")
screens.tap(P.levelInfo.close, "inGameScreen")
expect(not state().session.IsPaused, "closing it lets the level run again")
