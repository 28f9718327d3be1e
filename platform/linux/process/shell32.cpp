// SPDX-License-Identifier: GPL-3.0-or-later
// "Shell32.dll": ShellExecuteA, here for opening a web page. Windows opens the
// address with the browser the program names; on Linux the address goes to the
// desktop's own choice of browser through xdg-open. The address is handed to
// xdg-open as one argument of its own, never through a shell, so nothing in
// it can become a command.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/external_library.h"
#include "platform/linux/process/libraries.h"
#include "platform/win_types.h"

extern char** environ;

namespace platform::linux_os {
namespace {

namespace result = win::shell_result;

std::string lower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

std::string_view text_at(Word address) {
  const char* text = reinterpret_cast<const char*>(address);
  return text == nullptr ? std::string_view() : std::string_view(text);
}

bool is_browser(std::string_view file) {
  const std::string name = lower(file.substr(file.find_last_of("/\\") + 1));
  return name == "iexplore.exe" || name == "iexplore";
}

// Children whose end no thread waits for: no thread could be started for
// them (the user's limit of processes and threads was reached). Each later
// start reaps those that have ended meanwhile, so that they do not stay
// zombies for the whole run.
std::mutex unreaped_lock;
std::vector<pid_t>& unreaped() {
  static auto* children = new std::vector<pid_t>;
  return *children;
}

void reap_ended_children() {
  std::lock_guard lock(unreaped_lock);
  std::erase_if(unreaped(), [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;
  });
}

// Waits for the child on a thread of its own, so that the program does not
// wait for the browser; without a thread to be had, a later start reaps it.
void reap_in_background(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard lock(unreaped_lock);
    unreaped().push_back(child);
  }
}

// Starts xdg-open with the one argument and reaps it in the background, so
// the program neither waits for the browser nor leaves a zombie behind.
Word open_with_desktop(const std::string& target, const char* folder) {
  // xdg-open would read an argument that begins with '-' as an option.
  if (target.empty() || target[0] == '-') return result::kFileNotFound;
  reap_ended_children();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder != nullptr && *folder != '\0') posix_spawn_file_actions_addchdir_np(&actions, folder);
  char program[] = "xdg-open";
  std::string argument = target;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  const int error_number = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error_number != 0) {
    set_last_error(error_number == ENOENT ? win::error::kFileNotFound : win::error::kGenFailure);
    if (error_number == ENOENT || error_number == EACCES) return result::kFileNotFound;
    return error_number == ENOMEM ? result::kOutOfMemory : result::kOutOfResources;
  }
  reap_in_background(child);
  return result::kSuccess;
}

// ShellExecuteA (owner window, operation, file, parameters, folder, show).
// Only "open" (or no operation) is known. Opening the browser with an address
// opens the address; opening anything else hands the file itself to the
// desktop.
Word shell_execute(std::span<const Word> a) {
  const std::string operation = lower(text_at(a[1]));
  const std::string_view file = text_at(a[2]);
  const std::string_view parameters = text_at(a[3]);
  const char* folder = reinterpret_cast<const char*>(a[4]);
  if (!operation.empty() && operation != "open") return result::kNoAssociation;
  if (file.empty()) return result::kFileNotFound;
  if (is_browser(file)) {
    return parameters.empty() ? result::kNoAssociation : open_with_desktop(std::string(parameters), folder);
  }
  if (!parameters.empty()) return result::kNoAssociation;
  return open_with_desktop(std::string(file), folder);
}

constexpr ExternalRoutine kRoutines[] = {
    {"ShellExecuteA", 1, 6, shell_execute},
};

constexpr ExternalLibrary kLibrary{"Shell32.dll", kRoutines};

}  // namespace

const ExternalLibrary& shell32_library() { return kLibrary; }

}  // namespace platform::linux_os
