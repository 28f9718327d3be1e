#include "platform/access_advice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

constexpr unsigned kPtraceCapability = 19;  // CAP_SYS_PTRACE

// The value after "<key>:" in a /proc status file, or an empty text.
std::string status_field(const std::string& path, std::string_view key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':') {
      return line.substr(key.size() + 1);
    }
  }
  return {};
}

std::optional<std::uint32_t> real_user(const std::string& status_path) {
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
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

AccessFacts access_facts(std::uint32_t process_id) {
  AccessFacts facts;
  if (std::ifstream scope("/proc/sys/kernel/yama/ptrace_scope"); scope) {
    int value = 0;
    if (scope >> value) facts.yama_scope = value;
  }
  const std::string game_dir = "/proc/" + std::to_string(process_id);
  const std::optional<std::uint32_t> game_user = real_user(game_dir + "/status");
  facts.game_user = game_user.value_or(0);
  facts.same_user = !game_user || *game_user == ::getuid();
  // A process that is not dumpable has its /proc files owned by root whatever
  // user runs it.
  struct stat game_stat {};
  facts.game_protected =
      game_user && *game_user != 0 && ::stat(game_dir.c_str(), &game_stat) == 0 && game_stat.st_uid == 0;
  std::istringstream effective(status_field("/proc/self/status", "CapEff"));
  unsigned long long capabilities = 0;
  if (effective >> std::hex >> capabilities) facts.trainer_may_trace = (capabilities >> kPtraceCapability) & 1;
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  facts.trainer_path = length > 0 ? std::string(path, static_cast<std::size_t>(length)) : "veldaran3-trainer";
  return facts;
}

std::string memory_access_advice(const AccessFacts& facts) {
  std::string text = "修改器找到了游戏，但系统不允许它读写游戏的内存，所以现在不能修改。\n\n";
  const std::string grant = "  sudo setcap cap_sys_ptrace=ep " + shell_quoted(facts.trainer_path) + "\n";
  if (facts.yama_scope && *facts.yama_scope >= 3) {
    return text +
           "本机的 kernel.yama.ptrace_scope 设为 3：任何程序都不能读写其他程序的内存，重启电脑之前无法更改。\n"
           "请在 /etc/sysctl.d/ 中把它设为 1 或 2，重启电脑，再给修改器授权（只需一次）：\n" +
           grant;
  }
  if (!facts.same_user && !facts.trainer_may_trace) {
    return text + "游戏由另一个用户（用户编号 " + std::to_string(facts.game_user) +
           "）运行。请用运行游戏的同一个用户启动修改器，或者给修改器授权（只需一次）：\n" + grant +
           "然后重新启动修改器。";
  }
  if (facts.trainer_may_trace) {
    return text +
           "修改器已经有读写其他程序内存的权限（CAP_SYS_PTRACE），但系统的安全策略"
           "（例如 AppArmor、SELinux 或容器的限制）仍然拒绝访问。请检查这些设置。";
  }
  text += "请给修改器读写游戏内存的权限（只需一次，需要管理员密码）：\n" + grant + "然后重新启动修改器。";
  if (facts.yama_scope == 1 && !facts.game_protected) {
    text += "\n\n或者临时放宽系统的限制（重启电脑后恢复）：\n  sudo sysctl kernel.yama.ptrace_scope=0";
  }
  return text;
}

}  // namespace platform
