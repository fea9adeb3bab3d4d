# Warning and sanitizer flags shared by every target of the project (not by third-party code).
add_library(cd_options INTERFACE)
target_compile_options(cd_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual)
if(CD_WARNINGS_AS_ERRORS)
  target_compile_options(cd_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives on coroutine frames, std containers and "text" + std::string at -O2
  # (GCC bugs 105329 and 105651).
  target_compile_options(cd_options INTERFACE -Wno-maybe-uninitialized -Wno-restrict)
  # In a unity batch every source but the batch file counts as a header, so each type in an anonymous
  # namespace that a coroutine frame or class member uses is reported as having internal linkage.
  if(CD_UNITY_BUILD)
    target_compile_options(cd_options INTERFACE -Wno-subobject-linkage)
  endif()
endif()

if(CD_SANITIZE)
  string(REPLACE ";" "," _san "${CD_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_san})
endif()

# Puts a library's headers under the project root, so includes read "engine/core/Scene.h".
function(cd_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE cd_options ${ARG_PRIVATE_DEPS})
endfunction()

# Keeps every object file of the static libraries in whatever links them, directly or through another
# library. Component classes register themselves from their own .cpp (CD_REGISTER_COMPONENT), and a class
# that only scene data names has no C++ caller: without this the linker would leave it out.
function(cd_keep_registrations)
  foreach(target IN LISTS ARGN)
    # One option, so that CMake's de-duplication of link options keeps each library's.
    target_link_options(${target} INTERFACE "LINKER:--whole-archive,$<TARGET_FILE:${target}>,--no-whole-archive")
  endforeach()
endfunction()

# One gtest executable per tested folder; cases are discovered so ctest lists each one.
function(cd_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cd_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
endfunction()
