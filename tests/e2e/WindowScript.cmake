# Runs a script with --window under xvfb-run and checks the screenshot it took: a PNG of the window's
# size. Expects EXE, XVFB_RUN, DISPLAY_NUMBER, SCRIPT, SHOT (the file the script writes, relative to
# WORK_DIR), WORK_DIR, WIDTH, HEIGHT, and optionally ARGS (more arguments, joined with "|") and SCREEN
# (the virtual display, 1280x1024x24 unless a window needs more). A "-- args:" line among the script's
# first lines adds arguments too.
if(NOT SCREEN)
  set(SCREEN 1280x1024x24)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The script's own "-- args:" line, as the headless scripts have it.
string(REPLACE "|" ";" args "${ARGS}")
file(STRINGS ${SCRIPT} head LIMIT_COUNT 8)
foreach(line IN LISTS head)
  if(line MATCHES "^-- args: (.*)$")
    separate_arguments(script_args UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND args ${script_args})
  endif()
endforeach()
# Offline unless the script's arguments say otherwise, as the headless scripts run.
execute_process(
  COMMAND ${XVFB_RUN} -a -n ${DISPLAY_NUMBER} -s "-screen 0 ${SCREEN}"
          ${EXE} --script ${SCRIPT} --window --size ${WIDTH}x${HEIGHT} --data-dir ${WORK_DIR}/data
          --set net.reachable=false ${args}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${rc} in a window, expected 0")
endif()
set(shot ${WORK_DIR}/${SHOT})
if(NOT EXISTS ${shot})
  message(FATAL_ERROR "the script's screenshot ${shot} was not written")
endif()
# The signature, then the IHDR chunk: length, type, width and height as 4-byte big-endian numbers.
file(READ ${shot} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${shot} is not a PNG (starts with ${signature})")
endif()
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL WIDTH OR NOT height EQUAL HEIGHT)
  message(FATAL_ERROR "${shot} is ${width}x${height}, the window is ${WIDTH}x${HEIGHT}")
endif()
