# The raw Bullet twin is a yardstick only while it runs the same simulation as our world: after the same
# steps of the same lap, both put the car in the same place. A change to how our vehicle turns inputs into
# forces, or to what the world holds, that the twin does not follow fails here.
#   cmake -DEXE=<physics_steps> -DCOURSE=<demo|level1> -P TwinAgrees.cmake
foreach(world IN ITEMS ours raw)
  execute_process(COMMAND ${EXE} 600 ${COURSE} ${world} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "physics_steps 600 ${COURSE} ${world} failed (${rc}): ${err}")
  endif()
  string(REGEX MATCH "car at \\([^)]*\\)" at_${world} "${out}")
  message("${world}: ${out}")
endforeach()
if(at_ours STREQUAL "" OR NOT at_ours STREQUAL at_raw)
  message(FATAL_ERROR "on ${COURSE}, ours ended with the '${at_ours}', the raw Bullet twin with the '${at_raw}'")
endif()
