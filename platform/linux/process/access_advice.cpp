// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/process/access_advice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

// The bit of this capability in the hexadecimal CapEff mask; for example, a mask of 0x80000 has
// only this bit set.
constexpr unsigned kPtraceCapability = 19;  // CAP_SYS_PTRACE

// The value after "<key>:" in a /proc status file, or an empty text.
std::string status_field(const std::string& path, std::string_view key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    // The length check keeps line[key.size()] in range, and the colon check stops the key from
    // matching a longer key that begins with it.
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':') {
      // The text keeps its leading whitespace; callers read it through a stream, which skips it.
      return line.substr(key.size() + 1);
    }
  }
  return {};
}

std::optional<std::uint32_t> real_user(const std::string& status_path) {
  // The Uid line lists several ids, and the real one comes first. An unreadable file gives an
  // empty text, so the read fails and nothing is returned.
  std::istringstream fields(status_field(status_path, "Uid"));
  std::uint32_t uid = 0;
  if (fields >> uid) return uid;
  return std::nullopt;
}

// A text a POSIX shell reads back as exactly `text`: single quotes, with
// each single quote inside closed, escaped and reopened.
std::string shell_quoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // For example, it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// How to type the trainer's name in a command: its plain name where it is
// installed in a folder every PATH has, else its path.
std::string trainer_command(const std::string& path) {
  for (std::string_view folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    // The search for a further slash turns away subfolders, such as /usr/bin/x/trainer, which the
    // shell would not find by name.
    if (path.starts_with(folder) && path.find('/', folder.size()) == std::string::npos) {
      const std::string name = path.substr(folder.size());
      // Any other character, such as a capital or a space, falls back to the quoted path, so a
      // plain name never needs quoting.
      if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_.") == std::string::npos) return name;
    }
  }
  return shell_quoted(path);
}

std::string launch_advice(const std::string& trainer) {
  return "通过修改器启动游戏（不需要任何权限）：\n"
         "  Steam：在游戏的“属性 → 启动选项”中填入\n"
         "    " + trainer + " --launch %command%\n"
         "  Lutris 或 Wine：把游戏的启动命令改为\n"
         "    " + trainer + " --launch wine Kov3.exe\n"
         "这样游戏是修改器的子进程，系统允许修改器读写它的内存。\n";
}

constexpr std::string_view kLowerScope =
    "或者临时放宽系统的限制，直到下次重启电脑：\n"
    "  sudo sysctl kernel.yama.ptrace_scope=0\n"
    "这样在重启之前，你的每个程序都能读写你的其他程序的内存（例如浏览器的）。\n";

}  // namespace

AccessFacts access_facts(std::uint32_t process_id) {
  AccessFacts facts;
  // Without Yama the file is missing, and yama_scope stays empty.
  if (std::ifstream scope("/proc/sys/kernel/yama/ptrace_scope"); scope) {
    int value = 0;
    if (scope >> value) facts.yama_scope = value;
  }
  const std::string status_path = "/proc/" + std::to_string(process_id) + "/status";
  const std::optional<std::uint32_t> game_user = real_user(status_path);
  // When the game's status cannot be read, same_user stays true and game_user stays 0, so a
  // missing fact never leads to the other-user advice.
  facts.game_user = game_user.value_or(0);
  facts.same_user = !game_user || *game_user == ::getuid();
  // A process that is not dumpable has the files inside its /proc folder
  // (status, mem, ...) owned by root whatever user runs it; the folder itself
  // keeps the real owner.
  struct stat status_stat {};
  // A game run by root is left out, since root ownership of its files then says nothing about
  // dumpability.
  facts.game_protected =
      game_user && *game_user != 0 && ::stat(status_path.c_str(), &status_stat) == 0 && status_stat.st_uid == 0;
  std::istringstream effective(status_field("/proc/self/status", "CapEff"));
  unsigned long long capabilities = 0;
  if (effective >> std::hex >> capabilities) facts.trainer_may_trace = (capabilities >> kPtraceCapability) & 1;
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the text is built from the returned length; on failure
  // the plain program name is used.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  facts.trainer_path = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "veldaran3-trainer";
  return facts;
}

// The order decides the reason. Scope 3 stops everyone, so it comes first. A trainer that already
// holds the capability passes the scope-2 and user checks, so a refusal then points to a policy.
// Scope 1 comes last because launching through the trainer helps only once the users match and the
// game is dumpable. For example, scope 1 with the game under another user gives other_user.
RefusalKind refusal_kind(const AccessFacts& facts) {
  if (facts.yama_scope && *facts.yama_scope >= 3) return RefusalKind::tracing_off;
  if (facts.trainer_may_trace) return RefusalKind::security_policy;
  if (facts.yama_scope == 2) return RefusalKind::administrators_only;
  if (!facts.same_user) return RefusalKind::other_user;
  if (facts.game_protected) return RefusalKind::game_protected;
  if (facts.yama_scope == 1) return RefusalKind::not_an_ancestor;
  return RefusalKind::unknown;
}

std::string memory_access_advice(const AccessFacts& facts) {
  // This opening paragraph is shared, and each case adds its reason and fix.
  const std::string text = "修改器找到了游戏，但系统不允许它读写游戏的内存，所以现在不能修改。\n\n";
  const std::string trainer = trainer_command(facts.trainer_path);
  switch (refusal_kind(facts)) {
    case RefusalKind::tracing_off:
      return text +
             "本机的 kernel.yama.ptrace_scope 设为 3：任何程序都不能读写其他程序的内存，重启电脑之前无法更改。\n"
             "请在 /etc/sysctl.d/ 中把它设为 1，重启电脑，然后" +
             launch_advice(trainer);
    case RefusalKind::administrators_only:
      return text +
             "本机的 kernel.yama.ptrace_scope 设为 2：只有管理员的程序才能读写其他程序的内存。\n"
             "请把它暂时设为 1，直到下次重启电脑：\n"
             "  sudo sysctl kernel.yama.ptrace_scope=1\n"
             "然后" +
             launch_advice(trainer);
    case RefusalKind::other_user:
      return text + "游戏由另一个用户（用户编号 " + std::to_string(facts.game_user) +
             "）运行。请用运行游戏的同一个用户启动修改器，或者" + launch_advice(trainer);
    case RefusalKind::game_protected:
      return text +
             "游戏的进程禁止其他程序读写它的内存（它不可转储），任何设置都改变不了。"
             "这通常是因为游戏经由一个改变权限的程序启动。请正常启动游戏，最好" +
             launch_advice(trainer);
    case RefusalKind::security_policy:
      return text +
             "修改器已经有读写其他程序内存的权限（CAP_SYS_PTRACE），但系统的安全策略"
             "（例如 AppArmor、SELinux 或容器的限制）仍然拒绝访问。请检查这些设置。";
    case RefusalKind::not_an_ancestor:
      return text + "本机只允许程序读写它自己启动的程序的内存（kernel.yama.ptrace_scope 为 1）。\n\n请" +
             launch_advice(trainer) + "\n" + std::string(kLowerScope) +
             "\n修改器和游戏必须由同一个用户运行。";
    case RefusalKind::unknown:
      // This case leaves the switch for the general advice below, which also serves any value the
      // switch does not list.
      break;
  }
  return text + "系统的安全策略（例如 AppArmor、SELinux 或容器的限制）拒绝访问。请" + launch_advice(trainer) +
         "如果仍然不行，请检查这些设置。修改器和游戏必须由同一个用户运行。";
}

AccessAdvice memory_access_advice(std::uint32_t process_id) {
  const AccessFacts facts = access_facts(process_id);
  // The reason is the refusal kind as a number, so equal kinds are recognised and explained once.
  return AccessAdvice{static_cast<int>(refusal_kind(facts)), memory_access_advice(facts)};
}

}  // namespace platform
