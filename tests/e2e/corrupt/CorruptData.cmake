# One row of the corrupt-data table (CMakeLists.txt here lists them): seed.lua fills the store and puts
# the row's bad value in; a file row then damages the database itself; check.lua starts the game on it.
# The game must reach its first screen and log an error naming what it kept aside, and every key that
# could be read must survive.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(store ${DATA_DIR}/data/prefs.sqlite3)
set(game ${EXE} --headless --data-dir ${DATA_DIR} --set net.reachable=false --set ads.reachable=false)
set(env ${CMAKE_COMMAND} -E env CD_CORRUPT_ROW=${ROW} CD_CORRUPT_BEFORE=${DATA_DIR}/before.txt
        CD_CORRUPT_SURVIVORS=${SURVIVORS})

execute_process(COMMAND ${env} ${game} --script ${DIR}/seed.lua RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ROW}: seeding the store failed (${rc}):\n${out}${err}")
endif()

if(ROW STREQUAL "file-truncated")
  # The end of the table's page goes, and the rows stored there with it.
  execute_process(COMMAND truncate -s 8000 ${store} RESULT_VARIABLE rc)
elseif(ROW STREQUAL "file-zeroed")
  file(SIZE ${store} size)
  execute_process(COMMAND dd if=/dev/zero of=${store} bs=${size} count=1 conv=notrunc RESULT_VARIABLE rc ERROR_QUIET)
elseif(ROW STREQUAL "file-byte-flipped")
  # One byte of the table page's header (its count of fragmented bytes): the rows themselves still read.
  execute_process(COMMAND perl -e "open(F, '+<', \$ARGV[0]) or die; seek(F, 4103, 0); read(F, \$b, 1); seek(F, 4103, 0); print F chr(ord(\$b) ^ 0xff)" ${store}
                  RESULT_VARIABLE rc)
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ROW}: damaging the store failed (${rc})")
endif()
file(SHA256 ${store} damaged)

execute_process(COMMAND ${env} ${game} --script ${DIR}/check.lua RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${ROW}: the game did not start cleanly on the damaged store (exit ${rc})")
endif()
if(KEY)
  set(key "${KEY}")  # the keys hold no character a regular expression reads specially
  if(NOT "${err}" MATCHES "\\[error\\] Preference \"${key}\"[^\n]* cannot be read [^\n]*kept under \"${key}\\.unreadable\"")
    message(FATAL_ERROR "${ROW}: no error names ${KEY} and where its value was kept")
  endif()
else()
  if(NOT "${err}" MATCHES "\\[error\\] preferences store [^\n]*prefs\\.sqlite3: the file was damaged [^\n]*kept as [^\n]*prefs\\.sqlite3\\.damaged")
    message(FATAL_ERROR "${ROW}: no error says the damaged file was kept aside")
  endif()
  file(SHA256 ${store}.damaged aside)
  if(NOT aside STREQUAL damaged)
    message(FATAL_ERROR "${ROW}: the damaged file was not kept aside byte for byte")
  endif()
endif()
