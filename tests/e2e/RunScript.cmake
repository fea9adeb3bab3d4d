# Runs one e2e script and checks its exit code (and output, when a regex is given).
if(CLEAN)
  file(REMOVE_RECURSE ${DATA_DIR})
endif()
# Extra arguments arrive joined with "|" (a ";" would not survive the trip through add_test).
string(REPLACE "|" ";" ARGS "${ARGS}")
# The web client is offline unless the script's arguments switch it on: tests talk only to servers they
# start on 127.0.0.1, never to the hosts the game ships with (a later --set wins).
execute_process(
  COMMAND ${EXE} --headless --script ${SCRIPT} --data-dir ${DATA_DIR} --set net.reachable=false ${ARGS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "${SCRIPT} exited with ${rc}, expected ${EXPECT_EXIT}")
endif()
if(EXPECT_REGEX AND NOT "${out}${err}" MATCHES "${EXPECT_REGEX}")
  message(FATAL_ERROR "${SCRIPT}: the output does not match \"${EXPECT_REGEX}\"")
endif()
