// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer never runs with rights of its own. A window program loads
// plugins, themes, input methods, sound and font configuration chosen by
// whoever starts it (QT_PLUGIN_PATH, ~/.asoundrc, ...), and the C library's
// secure mode drops only LD_* variables. A capability or set-user-id bit on
// this file would hand those rights to any local user's code.
//
// The kernel marks such a start with AT_SECURE. Rights handed down by the
// starting process (ambient capabilities, as `capsh --addamb` gives) carry no
// such mark, so the process's own capability sets are asked as well: any
// effective or permitted capability of a process that is not root is
// refused the same way. Root is left alone: it holds every capability
// anyway, and whoever starts the trainer as root already has them.
//
// The checks run from the
// executable's pre-initialisation array: after the dynamic loader, before the
// initialisers of every shared library (Qt, OpenAL, fontconfig, the C++
// library) and before main(). It uses only system calls and writes its
// message with write(2), as nothing else is set up yet.
#include <linux/capability.h>
#include <sys/auxv.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

constexpr int kRefusedExitCode = 126;

void say(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void say(const char* text) { say(text, std::strlen(text)); }

// The path in single quotes, so that the command can be copied into a shell.
void say_quoted(const char* path) {
  say("'");
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '\'') {
      say("'\\''");
    } else {
      say(c, 1);
    }
  }
  say("'");
}

// Whether the process holds an effective or permitted capability, asked
// from the kernel with capget(2) (the C library's wrapper comes from libcap,
// which is not loaded). A kernel that cannot tell counts as holding none: it
// predates capabilities of this kind.
bool holds_capabilities() {
  __user_cap_header_struct header{};
  header.version = _LINUX_CAPABILITY_VERSION_3;
  header.pid = 0;
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, sets) != 0) return false;
  for (const __user_cap_data_struct& set : sets) {
    if (set.effective != 0 || set.permitted != 0) return true;
  }
  return false;
}

bool is_root() { return getuid() == 0 && geteuid() == 0; }

bool has_rights() { return getauxval(AT_SECURE) != 0 || (!is_root() && holds_capabilities()); }

void refuse_privileged_start(int, char**, char**) {
  if (!has_rights()) return;
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) {
    path[length] = '\0';
  } else {
    std::strcpy(path, "/usr/bin/veldaran3-trainer");
  }
  say("veldaran3-trainer: refusing to start: this program file carries capabilities or a set-user-id or "
      "set-group-id bit, or it was started with capabilities.\n"
      "A window program loads plugins and settings chosen by whoever starts it, so with these rights any user "
      "of this computer could run their own code with them. Remove them:\n  sudo setcap -r ");
  say_quoted(path);
  say("\n  sudo chmod u-s,g-s ");
  say_quoted(path);
  say("\nThe trainer needs no rights. To let it edit the game:\n"
      "  - start the game through it: veldaran3-trainer --launch COMMAND\n"
      "    (Steam launch options: veldaran3-trainer --launch %command%;\n"
      "     Lutris or Wine: veldaran3-trainer --launch wine Kov3.exe)\n"
      "  - or, where kernel.yama.ptrace_scope is 1, until the next reboot: sudo sysctl kernel.yama.ptrace_scope=0\n"
      "  - and run it as the same user as the game.\n");
  _exit(kRefusedExitCode);
}

}  // namespace

// Entries of .preinit_array are called by the dynamic loader with the
// program's arguments and environment; only an executable may have them.
__attribute__((section(".preinit_array"), used)) void (*const kRefusePrivilegedStart)(int, char**,
                                                                                       char**) = refuse_privileged_start;
