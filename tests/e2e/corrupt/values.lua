-- The corrupt-data table's values: a good value for every stored key, and each row's bad value for one
-- of them (the file rows damage the database itself and have no key). Shared by seed.lua and check.lua.
local base64 = dofile(debug.getinfo(1, "S").source:match("^@(.*/)") .. "../lib/base64.lua")

local topic = "firebase_messaging_state_REMOTE_CONFIG"
local M = {}
-- DUZAdvertData's good value is the game's own cache, which seed.lua has the game write first.
M.good = {
  SettingsData = base64('{"inputMethod":2,"inputsSize":2,"isInputHandRight":false,"firstRatingPrompt":true,'
                        .. '"firstRatingPromptAnswer":true,"secondRatingPrompt":false}'),
  ProgressData = base64('{"totalLevels":20,"totalCash":777,"unlockedCars":[true,true,false,false,false,false,false,false,false,false,false,false,false,false,false,false],"levelsStars":[3,2]}'),
  personalisation_granted = 1,
  firebase_user_id = "0123abcd-0000-4000-8000-00000000beef",
  firebase_messaging_state_main = 1,
  [topic] = 1,
}

-- name = {key, value, field}: field is the one record field that takes its default, the others read.
M.rows = {
  ["settings-garbage"] = {"SettingsData", "\1\2 no record at all \255"},
  ["settings-bad-base64"] = {"SettingsData", "eyJpbnB1dE1ldGhvZCI6Mn0"},
  ["settings-bad-json"] = {"SettingsData", base64('{"inputMethod":2,"inputsSize":')},
  ["settings-wrong-field-types"] = {"SettingsData", base64('{"inputMethod":[2],"inputsSize":2}'), "inputMethod"},
  ["settings-wrong-type"] = {"SettingsData", 5},
  ["progress-garbage"] = {"ProgressData", "\1\2 no record at all \255"},
  ["progress-bad-base64"] = {"ProgressData", "eyJ0b3RhbENhc2giOjc3N30=="},
  ["progress-bad-json"] = {"ProgressData", base64('[777, "cash"')},
  ["progress-wrong-field-types"] = {"ProgressData", base64('{"totalCash":"lots","levelsStars":[3,2]}'), "totalCash"},
  ["progress-wrong-type"] = {"ProgressData", 777},
  ["consent-garbage"] = {"personalisation_granted", 7},
  ["consent-wrong-type"] = {"personalisation_granted", "yes"},
  ["promo-garbage"] = {"DUZAdvertData", "\1\2 no cache at all \255"},
  ["promo-bad-base64"] = {"DUZAdvertData", "QUJD="},
  ["promo-bad-json"] = {"DUZAdvertData", base64('{"not":"the cache"}')},
  ["promo-wrong-type"] = {"DUZAdvertData", 12},
  ["analytics-id-garbage"] = {"firebase_user_id", "not an id, but somebody's"},
  ["analytics-id-wrong-type"] = {"firebase_user_id", 42},
  ["topic-garbage"] = {topic, 7},
  ["topic-wrong-type"] = {topic, "subscribed"},
  ["topics-main-wrong-type"] = {"firebase_messaging_state_main", "yes"},
}
M.row = os.getenv("CD_CORRUPT_ROW") or error("CD_CORRUPT_ROW is not set")
return M
