# One static library per folder (ombrel_<name>) from the folder's .cpp files,
# and one test executable (<name>_tests) from its *_test.cpp files, registered
# with ctest under the label <name>. NO_WORLD: the tests do without the
# engine fixture (folders below the scene layer).
function(ombrel_library name)
  cmake_parse_arguments(ARG "NO_WORLD" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM srcs ${tests})
  endif()
  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  if(fuzzers)
    list(REMOVE_ITEM srcs ${fuzzers})
  endif()
  add_library(ombrel_${name} STATIC ${srcs})
  target_link_libraries(ombrel_${name} PUBLIC ${ARG_DEPS})
  if(OMBREL_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    if(ARG_NO_WORLD)
      set(world "")
    else()
      set(world ombrel_engine_test)
    endif()
    target_link_libraries(${name}_tests PRIVATE ombrel_${name} ${world} ${ARG_TEST_DEPS}
      GTest::gtest GTest::gmock GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name}_tests --gtest_color=no
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${name} TIMEOUT 600
      ENVIRONMENT "OMBREL_SOURCE_DIR=${CMAKE_SOURCE_DIR};OMBREL_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()

# The client's subsystem folders: one static library each, linked together as
# one group (the folders call each other); tests link the whole group.
set(OMBREL_CLIENT_FOLDERS core units config_data lua_host resources skills lua_api ui net audio debug scene_control)
function(ombrel_client_library name)
  ombrel_library(${name} DEPS ombrel_engine_boot TEST_DEPS ombrel_client ombrel_testsupport)
endfunction()
