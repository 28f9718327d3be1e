// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/process/access_advice.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace platform {
namespace {

// Lets a unique_ptr close each opened handle, including on the early returns below.
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// A null Handle means the token could not be opened for querying.
Handle token_of(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return nullptr;
  return Handle(token);
}

// Gives nothing when the token cannot be asked, so "unknown" stays apart from "not elevated".
std::optional<bool> elevated(HANDLE token) {
  TOKEN_ELEVATION elevation{};
  DWORD length = 0;
  if (!GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &length)) return std::nullopt;
  return elevation.TokenIsElevated != 0;
}

// The first call only learns the needed size; an empty result means the user could not be read.
std::vector<unsigned char> user_of(HANDLE token) {
  DWORD length = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &length);
  std::vector<unsigned char> user(length);
  if (length == 0 || !GetTokenInformation(token, TokenUser, user.data(), length, &length)) return {};
  return user;
}

// Compares the two users' SIDs; gives nothing when either could not be read.
std::optional<bool> same_user(HANDLE first, HANDLE second) {
  std::vector<unsigned char> a = user_of(first);
  std::vector<unsigned char> b = user_of(second);
  if (a.empty() || b.empty()) return std::nullopt;
  return EqualSid(reinterpret_cast<TOKEN_USER*>(a.data())->User.Sid,
                  reinterpret_cast<TOKEN_USER*>(b.data())->User.Sid) != 0;
}

// The opening every advice text shares, ending in a blank line.
constexpr std::string_view kRefused = "修改器找到了游戏，但系统不允许它读写游戏的内存，所以现在不能修改。\n\n";

}  // namespace

// Fills what it can: if the game cannot be opened for limited queries, or its token cannot be
// opened, game_elevated and same_user stay unset and windows_refusal gives unknown.
WindowsAccessFacts windows_access_facts(std::uint32_t process_id) {
  WindowsAccessFacts facts;
  const Handle own = token_of(GetCurrentProcess());
  if (own) facts.trainer_elevated = elevated(own.get()).value_or(false);
  // Asking about a process's rights needs far less than reading its memory:
  // even an administrator's process answers a plain user's program.
  const Handle game(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
  if (!game) return facts;
  const Handle game_token = token_of(game.get());
  if (!game_token) return facts;
  facts.game_elevated = elevated(game_token.get());
  if (own) facts.same_user = same_user(own.get(), game_token.get());
  return facts;
}

// An unknown elevation counts as not administrator, and another user counts only when known; e.g.
// when both are elevated, it falls through to the user check.
WindowsRefusal windows_refusal(const WindowsAccessFacts& facts) {
  if (facts.game_elevated.value_or(false) && !facts.trainer_elevated) return WindowsRefusal::game_as_administrator;
  if (facts.same_user == false) return WindowsRefusal::other_user;
  return WindowsRefusal::unknown;
}

std::string windows_access_advice(const WindowsAccessFacts& facts) {
  const std::string text(kRefused);
  switch (windows_refusal(facts)) {
    case WindowsRefusal::game_as_administrator:
      return text +
             "游戏以管理员身份运行，修改器没有。请用同样的方式启动游戏和修改器：最好都正常启动"
             "（在游戏的“属性 → 兼容性”中取消“以管理员身份运行此程序”）；"
             "只有当游戏必须以管理员身份运行时，才也以管理员身份运行修改器。";
    case WindowsRefusal::other_user:
      return text + "游戏由另一个用户账户运行。请在运行游戏的同一个账户中启动修改器。";
    case WindowsRefusal::unknown:
      break;
  }
  // The unknown case names both likely causes, since neither could be confirmed.
  return text +
         "游戏很可能以比修改器更高的权限运行（例如以管理员身份，或者由以管理员身份运行的启动器启动），"
         "或者由另一个用户账户运行。请用同样的方式、在同一个账户中启动游戏和修改器，最好都正常启动。";
}

// The refusal travels as its enum's number beside the text.
AccessAdvice memory_access_advice(std::uint32_t process_id) {
  const WindowsAccessFacts facts = windows_access_facts(process_id);
  return AccessAdvice{static_cast<int>(windows_refusal(facts)), windows_access_advice(facts)};
}

}  // namespace platform
