# Build-time helpers: precompiled third-party headers and unity builds, applied to every project target
# once all are defined (cd_speed_up_targets), so module CMakeLists.txt files need not know about them.
#   CD_PRECOMPILE_HEADERS  precompile the heavy library headers that two or more sources of a target reach
#   CD_UNITY_BUILD         compile each target's sources in batches of CD_UNITY_BATCH_SIZE
# A source that cannot share a batch (say, two files with the same name in anonymous namespaces) is kept
# apart with set_source_files_properties(File.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON).
option(CD_PRECOMPILE_HEADERS "Precompile the heavy third-party headers" ON)
option(CD_UNITY_BUILD "Compile each target's sources in unity batches" OFF)
set(CD_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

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

# Precompiles the candidate headers that at least two of TARGET's C++ sources reach.
function(_cd_precompile target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(seen "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${source_dir}/${src})
    endif()
    get_filename_component(src ${src} REALPATH)
    _cd_heavy_includes(${src} heavy)
    list(APPEND seen ${heavy})
  endforeach()
  set(shared "")
  set(distinct ${seen})
  list(REMOVE_DUPLICATES distinct)
  foreach(header IN LISTS distinct)
    set(count 0)
    foreach(one IN LISTS seen)
      if(one STREQUAL header)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    if(count GREATER_EQUAL 2)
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
