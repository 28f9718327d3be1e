# SPDX-License-Identifier: GPL-3.0-or-later
# The programs of a Windows build (the build's own tools and the tests) run
# under wine64 as CMake's cross-compiling emulator, through <build>/wine/run:
# it gives them the build folder's own Wine prefix, no display (nothing they
# do opens a window) and no Wine messages, and starts that prefix's Wine
# server once (<build>/wine/start), which then stays until
# `wineserver -k` with <build>/wine/environment.sh sourced
# (tools/windows_tests.sh ends it after its run).
find_program(TRAINER_WINE64 wine64 PATHS /usr/lib/wine)
find_program(TRAINER_WINESERVER wineserver PATHS /usr/lib/wine)
if(NOT TRAINER_WINE64 OR NOT TRAINER_WINESERVER)
  message(FATAL_ERROR "wine64 and wineserver are needed to run the Windows build's programs (Debian package: wine64)")
endif()
find_program(TRAINER_FLOCK flock)
if(NOT TRAINER_FLOCK)
  message(FATAL_ERROR "flock is needed to start Wine once for the Windows build's programs (Debian package: util-linux)")
endif()
set(TRAINER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine/prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_environment.sh.in ${CMAKE_BINARY_DIR}/wine/environment.sh @ONLY)
foreach(script IN ITEMS run start)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine_${script}.sh.in ${CMAKE_BINARY_DIR}/wine/${script} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine/run)
