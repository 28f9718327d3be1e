# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest and GoogleMock for a cross build, compiled from the sources of
# Debian's googletest package: no packaged copy exists for the target. They
# give the same targets as find_package(GTest) (GTest::gtest, GTest::gmock,
# GTest::gtest_main).
set(TRAINER_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian package: googletest)")
if(NOT EXISTS ${TRAINER_GOOGLETEST_SOURCES}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources are needed in ${TRAINER_GOOGLETEST_SOURCES} (Debian package: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# GoogleTest's own Windows threads, not a pthreads library to carry along.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${TRAINER_GOOGLETEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)
