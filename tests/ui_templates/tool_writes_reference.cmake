# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTOOL=<template tool> [-DRUNNER=<emulator>] -DOUTPUT=<file> -DREFERENCE=<file> -P tool_writes_reference.cmake
# Runs the window-template tool as built (through the build's emulator for a
# Windows build) into a fresh file and compares that file byte for byte with
# the stored segment.
file(REMOVE "${OUTPUT}")
execute_process(COMMAND ${RUNNER} "${TOOL}" "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the window-template tool ended with ${status}")
endif()
if(NOT EXISTS "${OUTPUT}")
  message(FATAL_ERROR "the window-template tool wrote no ${OUTPUT}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${REFERENCE}" RESULT_VARIABLE different)
if(NOT different EQUAL 0)
  message(FATAL_ERROR "the segment the tool wrote (${OUTPUT}) differs from the stored one (${REFERENCE})")
endif()
