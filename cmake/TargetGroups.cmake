# Named groups of targets that a preset builds instead of everything:
#   threaded_tests  the test folders whose code runs threads; their tests carry the ctest label "threads",
#                   and the tsan preset builds this group and runs that label only
#   benchmarks      every program under bench/; the release preset builds this group
# Membership goes by folder, so a new suite in a listed folder joins by itself.

# Folders under tests/ (and everything below them) whose tests start threads: the automation scripts and
# the e2e runs of the app (probe verbs resolve from a worker thread), the SDK stand-ins' workers, the
# platform services they call back into, the engine core's cross-thread queue, log and awaiters, the web
# client's worker, the sound device's opener, the renderer's font-atlas workers behind the windowed
# tests, the session's review flow, the advert suites and the feed server's HTTPS worker pool.
set(CD_THREADED_TEST_DIRS
  e2e
  engine/automation
  engine/core
  engine/net
  engine/platform
  engine/render
  game/ads
  game/core
  game/platform
  sdk
  tools/feed-server)

# Sets OUT to DIR and every directory below it.
function(_cd_dirs_below dir out)
  set(dirs ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _cd_dirs_below(${sub} nested)
    list(APPEND dirs ${nested})
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Sets OUT to the targets defined in DIR and every directory below it.
function(cd_targets_below dir out)
  _cd_dirs_below(${dir} dirs)
  set(targets "")
  foreach(d IN LISTS dirs)
    get_property(here DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND targets ${here})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_cd_group_threaded_tests)
  set(tests_root ${PROJECT_SOURCE_DIR}/tests)
  _cd_dirs_below(${tests_root} dirs)
  set(members "")
  foreach(dir IN LISTS dirs)
    file(RELATIVE_PATH rel ${tests_root} ${dir})
    foreach(threaded IN LISTS CD_THREADED_TEST_DIRS)
      if(rel STREQUAL threaded OR rel MATCHES "^${threaded}/")
        # ctest gives a directory's labels to every test in it, discovered gtest cases included.
        set_property(DIRECTORY ${dir} APPEND PROPERTY LABELS threads)
        get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        list(APPEND members ${here})
        break()
      endif()
    endforeach()
  endforeach()
  # The e2e and windowed tests run the game itself.
  if(TARGET checkpoint-drive)
    list(APPEND members checkpoint-drive)
  endif()
  add_custom_target(threaded_tests)
  add_dependencies(threaded_tests ${members})
endfunction()

function(_cd_group_benchmarks)
  cd_targets_below(${PROJECT_SOURCE_DIR}/bench members)
  add_custom_target(benchmarks)
  if(members)
    add_dependencies(benchmarks ${members})
  endif()
endfunction()

# Call once every target is defined.
function(cd_add_target_groups)
  if(CD_BUILD_TESTS)
    _cd_group_threaded_tests()
  endif()
  if(CD_BUILD_BENCH)
    _cd_group_benchmarks()
  endif()
endfunction()
