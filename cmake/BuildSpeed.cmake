# Build-time helpers: precompiled third-party headers and unity builds, applied to every project target
# once all are defined (cd_speed_up_targets), so module CMakeLists.txt files need not know about them.
#   CD_PRECOMPILE_HEADERS  precompile the heavy library headers that several compile units of a target reach
#   CD_UNITY_BUILD         compile each target's sources in batches of CD_UNITY_BATCH_SIZE
# A source that cannot share a batch (say, two files with the same name in anonymous namespaces) is kept
# apart with set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).
option(CD_PRECOMPILE_HEADERS "Precompile the heavy third-party headers" ON)
option(CD_UNITY_BUILD "Compile each target's sources in unity batches" OFF)
set(CD_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")
set(CD_PCH_MIN_UNITS 3 CACHE STRING "Compile units of a target that must reach a header to precompile it")

# Headers worth precompiling: large and included by many sources.
set(CD_PCH_CANDIDATES
  "^(btBulletDynamicsCommon|btBulletCollisionCommon)\\.h$"
  "^nlohmann/json\\.hpp$"
  "^glm/"
  "^gtest/gtest\\.h$"
  "^gmock/gmock\\.h$"
  "^fmt/"
  "^spdlog/"
  "^CLI/")

# Sets OUT to the candidate library headers FILE includes, directly or through the project's own headers.
# Results are remembered per file for the whole configure run.
function(_cd_heavy_includes file out)
  get_property(known GLOBAL PROPERTY "_cd_heavy:${file}" SET)
  if(known)
    get_property(result GLOBAL PROPERTY "_cd_heavy:${file}")
    set(${out} "${result}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "_cd_heavy:${file}" "")  # stops include cycles
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  get_filename_component(dir ${file} DIRECTORY)
  set(result "")
  foreach(line IN LISTS lines)
    if(line MATCHES "<([^>]+)>")
      set(header "${CMAKE_MATCH_1}")
      foreach(pattern IN LISTS CD_PCH_CANDIDATES)
        if(header MATCHES "${pattern}")
          list(APPEND result "<${header}>")
          break()
        endif()
      endforeach()
    elseif(line MATCHES "\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      set(path "")
      if(EXISTS ${dir}/${header})
        set(path ${dir}/${header})
      elseif(EXISTS ${PROJECT_SOURCE_DIR}/${header})
        set(path ${PROJECT_SOURCE_DIR}/${header})
      endif()
      if(path)
        get_filename_component(path ${path} REALPATH)
        _cd_heavy_includes(${path} nested)
        list(APPEND result ${nested})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set_property(GLOBAL PROPERTY "_cd_heavy:${file}" "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Precompiles the candidate headers that at least CD_PCH_MIN_UNITS of TARGET's compile units reach (in a
# unity build a batch is one unit). Fewer do not repay building the header: a unity batch already parses
# it once for all its sources.
function(_cd_precompile target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(unity ${target} UNITY_BUILD)
  get_target_property(batch_size ${target} UNITY_BUILD_BATCH_SIZE)
  set(batched 0)
  set(pairs "")  # "unit|header", one per header a unit reaches
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${source_dir}/${src})
    endif()
    set(unit ${src})
    get_source_file_property(skip ${src} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(unity AND NOT skip)
      math(EXPR unit "${batched} / ${batch_size}")
      set(unit "batch ${unit}")
      math(EXPR batched "${batched} + 1")
    endif()
    get_filename_component(src ${src} REALPATH)
    _cd_heavy_includes(${src} heavy)
    foreach(header IN LISTS heavy)
      list(APPEND pairs "${unit}|${header}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES pairs)
  set(headers "")
  foreach(pair IN LISTS pairs)
    string(REGEX REPLACE "^.*\\|" "" header "${pair}")
    list(APPEND headers ${header})
  endforeach()
  set(shared "")
  set(distinct ${headers})
  list(REMOVE_DUPLICATES distinct)
  foreach(header IN LISTS distinct)
    set(count 0)
    foreach(one IN LISTS headers)
      if(one STREQUAL header)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    if(count GREATER_EQUAL CD_PCH_MIN_UNITS)
      list(APPEND shared ${header})
    endif()
  endforeach()
  if(shared)
    list(SORT shared)
    target_precompile_headers(${target} PRIVATE ${shared})
  endif()
endfunction()

# Applies the options above to every library and executable of the project.
function(cd_speed_up_targets)
  cd_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(CD_UNITY_BUILD)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CD_UNITY_BATCH_SIZE})
    endif()
    if(CD_PRECOMPILE_HEADERS)
      _cd_precompile(${target})
    endif()
  endforeach()
endfunction()
