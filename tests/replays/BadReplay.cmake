# A replay the game cannot play, made from a good one: the run ends with exit code 2 and a message that
# says what is wrong with which file.
# --record into a folder that is not there is refused before anything is played.
#   cmake -DEXE=<game> -DCASE=<truncated|not-a-replay|missing-level|record-nowhere> -DGOOD=<good replay>
#         -DDIR=<dir> -P BadReplay.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(bad ${DIR}/${CASE}.cdreplay)
if(CASE STREQUAL "truncated")
  execute_process(COMMAND head -c 100 ${GOOD} OUTPUT_FILE ${bad})
  set(regex "${CASE}.cdreplay: truncated or damaged")
elseif(CASE STREQUAL "not-a-replay")
  file(WRITE ${bad} "{\"level\": 1}\n")
  set(regex "${CASE}.cdreplay: not a replay of this game")
elseif(CASE STREQUAL "missing-level")
  # A good run on a copy of the assets without its level.
  file(COPY $ENV{CD_ASSETS_DIR}/ DESTINATION ${DIR}/assets)
  file(REMOVE ${DIR}/assets/Levels/Level-1.json)
  set(ENV{CD_ASSETS_DIR} ${DIR}/assets)
  file(COPY_FILE ${GOOD} ${bad})
  set(regex "level 1, which this game does not have")
endif()
set(command --replay ${bad})
if(CASE STREQUAL "record-nowhere")
  set(command --headless --frames 1 --record ${DIR}/no-such-folder/run.cdreplay)
  set(regex "--record .*no-such-folder/run.cdreplay: there is no folder")
endif()
execute_process(COMMAND ${EXE} ${command} --data-dir ${DIR}/data --set net.reachable=false
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "${CASE}: exited with ${rc}, expected 2")
endif()
if(NOT "${out}${err}" MATCHES "${regex}")
  message(FATAL_ERROR "${CASE}: the output does not match \"${regex}\"")
endif()
