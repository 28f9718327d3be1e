# SPDX-License-Identifier: GPL-3.0-or-later
# Small helpers shared by every folder's CMakeLists.

# Adds every immediate sub-folder of the current source folder that has a
# CMakeLists.txt, so that new modules join the build without touching the parent.
function(trainer_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# trainer_add_gtest(NAME name SOURCES ... LIBS ... [LABELS ...] [ENV ...] [TIMEOUT s]
#                   [RESOURCE_LOCK ...])
# Tests that start a stand-in game take RESOURCE_LOCK game_process: the trainer
# attaches to the first "Kov3.exe" it finds, so two such tests must not overlap.
# One GoogleTest executable, registered with CTest test by test.
function(trainer_add_gtest)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV;RESOURCE_LOCK" ${ARGN})
  # Every test program carries the test-only hooks; the trainer never does.
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/test_hooks.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  # Instrumented builds (tools/sanitize.sh) run slower and give more time.
  if(TRAINER_TEST_TIMEOUT_SCALE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${TRAINER_TEST_TIMEOUT_SCALE}")
  endif()
  set(props TIMEOUT ${T_TIMEOUT})
  # One label and one lock at most: test discovery flattens the properties
  # into one list, so a second value would be read as a property's name.
  list(LENGTH T_LABELS label_count)
  list(LENGTH T_RESOURCE_LOCK lock_count)
  if(label_count GREATER 1 OR lock_count GREATER 1)
    message(FATAL_ERROR "${T_NAME}: give trainer_add_gtest one label and one resource lock at most")
  endif()
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if(T_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  if(T_ENV)
    # Run through env(1) rather than with the ENVIRONMENT property: test
    # discovery passes only the first of several variables on to that property.
    # In a cross build env(1) starts the emulator, which passes the
    # environment on to the program (Wine does).
    find_program(TRAINER_ENV_PROGRAM env REQUIRED)
    set(runner ${TRAINER_ENV_PROGRAM} ${T_ENV})
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      list(APPEND runner ${CMAKE_CROSSCOMPILING_EMULATOR})
    endif()
    set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${runner}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

include(GoogleTest)
