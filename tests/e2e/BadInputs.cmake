# Bad input that a player, or a failing disk, can hand the game: each case ends with a message naming
# what is wrong and its exit code, and the player's preferences store keeps every byte.
#   cmake -DEXE=<game> -DDATA_DIR=<dir> -DCASE=<name> [-DLAUNCHER=<a|b|c>] -P BadInputs.cmake
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR}/home)
set(store ${DATA_DIR}/data/prefs.sqlite3)
string(REPLACE "|" ";" LAUNCHER "${LAUNCHER}")

# Runs the game (HOME points inside DATA_DIR, so a run that ignored --data-dir would be seen there) and
# checks its exit code and that its output matches regex.
function(run_game code regex)
  set(args ${ARGN})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env HOME=${DATA_DIR}/home --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
            --unset=XDG_STATE_HOME --unset=XDG_CACHE_HOME ${LAUNCHER} ${EXE} --set net.reachable=false ${args}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${ARGN}\n${out}${err}")
  if(NOT rc STREQUAL code)
    message(FATAL_ERROR "${CASE}: exited with ${rc}, expected ${code}")
  endif()
  if(NOT "${out}${err}" MATCHES "${regex}")
    message(FATAL_ERROR "${CASE}: the output does not match \"${regex}\"")
  endif()
endfunction()

# A store with the player's progress in it, a few dozen pages long.
function(make_store)
  set(script ${DATA_DIR}/fill.lua)
  file(WRITE ${script} "for i = 1, 200 do prefs_set('LevelData' .. i, string.rep('p', 400)) end\n")
  run_game(0 "" --headless --script ${script} --data-dir ${DATA_DIR})
endfunction()

function(expect_store_unchanged before)
  file(SHA256 ${store} after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${CASE}: the preferences store was changed")
  endif()
endfunction()

set(headless --headless --frames 1 --data-dir ${DATA_DIR})
if(CASE STREQUAL "nested-settings")
  make_store()
  file(SHA256 ${store} before)
  string(REPEAT "{\"a\":" 100000 open)
  string(REPEAT "}" 100000 close)
  file(WRITE ${DATA_DIR}/deep.json "${open}1${close}")
  run_game(1 "settings file [^\n]*deep\\.json: invalid JSON: nested deeper than 128 levels"
           ${headless} --config ${DATA_DIR}/deep.json)
  file(WRITE ${DATA_DIR}/config/settings.json "${open}1${close}")
  run_game(1 "config/settings\\.json: invalid JSON: nested deeper than 128 levels" ${headless})
  expect_store_unchanged(${before})
elseif(CASE STREQUAL "numbers-out-of-range")
  file(WRITE ${DATA_DIR}/huge.json "{\"time\": {\"fixedDeltaTime\": 1e999}}")
  run_game(1 "setting 'time\\.fixedDeltaTime' in [^\n]*huge\\.json: invalid JSON: number 1e999 is out of range"
           ${headless} --config ${DATA_DIR}/huge.json)
  file(WRITE ${DATA_DIR}/huge.json "{\"time\": {\"maxFixedStepsPerFrame\": 1e20}}")
  run_game(1 "setting 'time\\.maxFixedStepsPerFrame' in [^\n]*huge\\.json: expected a 32-bit integer, found a floating-point number 1e\\+20"
           ${headless} --config ${DATA_DIR}/huge.json)
elseif(CASE STREQUAL "unknown-settings")
  run_game(1 "--set time\\.fixedDeltaTme=0\\.01: unknown setting 'time\\.fixedDeltaTme'"
           ${headless} --set time.fixedDeltaTme=0.01)
  # A settings file from another version must not stop the game: its unknown keys are only warned about.
  file(WRITE ${DATA_DIR}/config/settings.json "{\"time\": {\"fixedDeltaTme\": 0.01}}")
  run_game(0 "warning\\] settings file [^\n]*settings\\.json: unknown setting 'time\\.fixedDeltaTme'" ${headless})
elseif(CASE STREQUAL "unreadable-settings")
  # Files that are no settings files: a FIFO would block the start for ever, /dev/zero fill memory.
  make_store()
  file(SHA256 ${store} before)
  run_game(1 "settings file /dev/zero: is not a regular file \\(a character device\\)"
           ${headless} --config /dev/zero)
  execute_process(COMMAND mkfifo ${DATA_DIR}/config/settings.json RESULT_VARIABLE rc)
  run_game(1 "settings file [^\n]*config/settings\\.json: is not a regular file \\(a FIFO\\)" ${headless})
  file(REMOVE ${DATA_DIR}/config/settings.json)
  run_game(1 "setting 'sounds\\.mainMenu' from --set: the sound /dev/zero is not a regular file \\(a character device\\)"
           ${headless} --set sounds.mainMenu=/dev/zero)
  expect_store_unchanged(${before})
elseif(CASE STREQUAL "empty-data-dir")
  # A CMake list drops an empty argument: sh passes it.
  set(LAUNCHER sh -c "exec \"$@\" \"\"" sh)
  run_game(2 "--data-dir: the folder name is empty" --headless --frames 1 --data-dir)
  file(GLOB home ${DATA_DIR}/home/*)
  if(home)
    message(FATAL_ERROR "${CASE}: the game wrote to the home folder: ${home}")
  endif()
elseif(CASE STREQUAL "damaged-store")
  make_store()
  # A failing disk garbles the fourth page, inside the table; the header still reads.
  execute_process(COMMAND dd if=/dev/zero of=${store} bs=1024 seek=12 count=2 conv=notrunc
                  RESULT_VARIABLE rc ERROR_QUIET)
  file(SHA256 ${store} before)
  # The game goes on with the keys that still read, in a fresh file; the damaged one is kept aside as it was.
  run_game(0 "preferences store [^\n]*prefs\\.sqlite3: the file was damaged [^\n]*it is kept as [^\n]*prefs\\.sqlite3\\.damaged"
           ${headless})
  file(SHA256 ${store}.damaged aside)
  if(NOT before STREQUAL aside)
    message(FATAL_ERROR "${CASE}: the damaged store was not kept aside byte for byte")
  endif()
elseif(CASE STREQUAL "already-running")
  make_store()
  file(SHA256 ${store} before)
  # flock(1) holds the store's lock as a running game does, for as long as the second copy runs.
  set(LAUNCHER flock ${store})
  run_game(1 "the game is already running with this data folder" ${headless})
  expect_store_unchanged(${before})
elseif(CASE STREQUAL "full-disk-screenshot")
  run_game(1 "PNG not written: cannot write /dev/full: No space left on device.*the screenshot /dev/full could not be written"
           --screenshot /dev/full --frames 1 --data-dir ${DATA_DIR})
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
