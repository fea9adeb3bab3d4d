# Writes what `EXE --print-schema` prints to OUT, byte for byte; a failing run leaves OUT as it was.
execute_process(COMMAND ${EXE} --print-schema RESULT_VARIABLE rc OUTPUT_VARIABLE schema ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --print-schema failed (${rc}): ${err}")
endif()
file(WRITE ${OUT} "${schema}")
