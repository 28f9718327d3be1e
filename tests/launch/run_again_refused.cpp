// SPDX-License-Identifier: GPL-3.0-or-later
// A library to preload that makes execve() fail, as a full disk, a program
// file taken away or a limit would, whenever a program runs a launched
// trainer again (the private argument among the arguments). Every other
// program starts as usual.
#include <dlfcn.h>

#include <cerrno>
#include <cstring>

extern "C" int execve(const char* path, char* const argv[], char* const envp[]) {
  for (char* const* argument = argv; *argument != nullptr; ++argument) {
    if (std::strcmp(*argument, "--launched-game-process") == 0) {
      errno = EACCES;
      return -1;
    }
  }
  using Execve = int (*)(const char*, char* const[], char* const[]);
  static const auto real = reinterpret_cast<Execve>(dlsym(RTLD_NEXT, "execve"));
  return real(path, argv, envp);
}
