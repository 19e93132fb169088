# One static library per folder (ombrel_<name>) from the folder's .cpp files,
# and one test executable (<name>_tests) from its *_test.cpp files, registered
# with ctest under the label <name>. NO_WORLD: the tests do without the
# engine fixture (folders below the scene layer). RECURSE: the folder's
# sub-folders belong to it too (one library, one test executable).
function(ombrel_library name)
  cmake_parse_arguments(ARG "NO_WORLD;RECURSE" "" "DEPS;TEST_DEPS" ${ARGN})
  if(ARG_RECURSE)
    set(glob GLOB_RECURSE)
  else()
    set(glob GLOB)
  endif()
  file(${glob} srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(${glob} tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM srcs ${tests})
  endif()
  file(${glob} fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  if(fuzzers)
    list(REMOVE_ITEM srcs ${fuzzers})
  endif()
  add_library(ombrel_${name} STATIC ${srcs})
  target_link_libraries(ombrel_${name} PUBLIC ${ARG_DEPS})
  if(ARG_NO_WORLD)
    set(world "")
  else()
    set(world ombrel_engine_test)
  endif()
  if(OMBREL_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ombrel_${name} ${world} ${ARG_TEST_DEPS}
      GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_color=no
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${name} TIMEOUT 600
      ENVIRONMENT "OMBREL_SOURCE_DIR=${CMAKE_SOURCE_DIR};OMBREL_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
  if(OMBREL_FUZZ)
    foreach(f ${fuzzers})
      ombrel_fuzzer(${f} ombrel_${name} ${world} ${ARG_TEST_DEPS})
    endforeach()
  endif()
endfunction()

# A libFuzzer target from <Name>_fuzz.cpp, linked with the given libraries, and
# its smoke run: ctest "fuzz_<Name>" (label fuzz) replays the corpus kept in
# fuzz/<Name>/ and fuzzes for a few seconds more. New inputs go to a corpus
# folder in the build tree, crashes there as well; the tree's corpus is only read.
set(OMBREL_FUZZ_SECONDS 5 CACHE STRING "Seconds of fuzzing in each smoke run")
function(ombrel_fuzzer source)
  get_filename_component(target ${source} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" short ${target})
  add_executable(${target} ${source})
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${target} PRIVATE ${ARGN})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${target}.work)
  file(MAKE_DIRECTORY ${work}/corpus)
  set(dict "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/fuzz/${short}.dict)
    set(dict -dict=${CMAKE_SOURCE_DIR}/fuzz/${short}.dict)
  endif()
  add_test(NAME fuzz_${short}
    COMMAND ${target} -max_total_time=${OMBREL_FUZZ_SECONDS} -timeout=20 -rss_limit_mb=2560
            -print_final_stats=1 -artifact_prefix=${work}/ ${dict}
            ${work}/corpus ${CMAKE_SOURCE_DIR}/fuzz/${short}
    WORKING_DIRECTORY ${work})
  set_tests_properties(fuzz_${short} PROPERTIES LABELS fuzz TIMEOUT 300
    ENVIRONMENT "OMBREL_SOURCE_DIR=${CMAKE_SOURCE_DIR};OMBREL_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# The client's subsystem folders: one static library each, linked together as
# one group (the folders call each other); tests link the whole group.
set(OMBREL_CLIENT_FOLDERS core units actions effects config_data lua_host resources skills ai battle lua_api ui net audio debug scene_control)
function(ombrel_client_library name)
  ombrel_library(${name} DEPS ombrel_engine_boot TEST_DEPS ombrel_client ombrel_testsupport ${ARGN})
endfunction()

# The fast allocator for a program run for speed, where the build has one
# (see the top CMakeLists.txt). It replaces malloc for the whole program, so
# it is linked even though no symbol names it.
function(ombrel_fast_allocator target)
  if(TARGET mimalloc)
    target_link_options(${target} PRIVATE LINKER:--no-as-needed)
    target_link_libraries(${target} PRIVATE mimalloc)
  endif()
endfunction()
