# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake
# The -posix compilers: the win32 thread model has no std::mutex or std::thread.
# The programs built run under wine64 (the wine64 package) as CMake's
# cross-compiling emulator, which the top-level CMakeLists sets up with a Wine
# prefix inside the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(trainer_mingw x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${trainer_mingw}-gcc-posix)
find_program(CMAKE_CXX_COMPILER ${trainer_mingw}-g++-posix)
find_program(CMAKE_RC_COMPILER ${trainer_mingw}-windres)
if(NOT CMAKE_C_COMPILER OR NOT CMAKE_CXX_COMPILER)
  message(FATAL_ERROR "${trainer_mingw}-gcc-posix and -g++-posix are needed (Debian package: g++-mingw-w64-x86-64-posix)")
endif()

# Libraries and headers of the target only from mingw's own folder; programs
# (the build's tools) from the machine that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${trainer_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
