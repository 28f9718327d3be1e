// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/commands.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/window.h"

namespace game {
namespace {

// Cuts the line at spaces, tabs and carriage returns, so runs of blanks give no empty words. For
// example, "get  3\tqi\r" gives "get", "3", "qi". When the last word ends the line, start becomes
// size + 1 and the loop stops.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t blank = line.find_first_of(" \t\r", start);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    if (end > start) words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// Decimal (with sign) or hexadecimal with "0x"; the value is kept modulo 2^32.
std::optional<std::int64_t> parse_number(std::string_view text) {
  // The sign comes before any "0x", so "-0x10" gives -16.
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  int base = 10;
  // The size must be above 2, so a bare "0x" stays decimal and then fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // This rejects an empty text or a lone "-". It also rejects a second sign such as "--5", which
  // from_chars does not take for an unsigned type, and trailing characters such as "12ab".
  // Magnitudes above 0xFFFFFFFF are rejected too, so the range is -4294967295 to 4294967295.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFull) {
    return std::nullopt;
  }
  // The magnitude is at most 2^32 - 1, so the negation fits in 64 bits.
  return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

// Sixteen bytes hold "0x", up to eight uppercase digits and the terminator. There is no zero
// padding, so 0x640D80 prints as is.
std::string hex(std::uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", address);
  return text;
}

// "money" or "3 stamina" from the words after the command.
std::string value_name(const std::vector<std::string_view>& words, std::size_t count) {
  // words[0] is the command and count must be 1 or 2. A slot and a field are joined with a single
  // space, which is the form World::value_address splits again.
  std::string name(words[1]);
  if (count == 2) name += ' ' + std::string(words[2]);
  return name;
}

// For "set", the last word is the number, not part of the name. "get money" gives 1 name word and
// "set 3 stamina 50" gives 4 - 1 - 1 = 2. A lone "set" wraps to a huge count and so gets the usage
// answer.
std::string get_or_set(Session& s, const std::vector<std::string_view>& w) {
  const bool is_set = w[0] == "set";
  const std::size_t name_words = w.size() - 1 - (is_set ? 1 : 0);
  if (name_words != 1 && name_words != 2) return "error usage: get <value> | get <slot> <field>";
  const std::optional<std::uint32_t> address = s.world.value_address(value_name(w, name_words));
  if (!address) return "error unknown value";
  if (!is_set) {
    const std::optional<std::int32_t> value = s.world.get(*address);
    return value ? "ok " + std::to_string(*value) : "error unreadable";
  }
  // w.back() is the number word, never a name word, because name_words left it out.
  const std::optional<std::int64_t> number = parse_number(w.back());
  if (!number) return "error not a number";
  // The number is narrowed through 32 bits, so -1, 0xFFFFFFFF and 4294967295 all store -1.
  return s.world.set(*address, static_cast<std::int32_t>(static_cast<std::uint32_t>(*number))) ? "ok"
                                                                                                  : "error unwritable";
}

}  // namespace

// Every branch checks the word count as well as the command. A known command with the wrong count,
// such as a lone "addr" or "drift fast", falls through to "error unknown command".
std::string run_command(Session& s, std::string_view line) {
  const std::vector<std::string_view> w = words_of(line);
  if (w.empty()) return "error empty command";
  const std::string_view command = w[0];
  if (command == "get" || command == "set") return get_or_set(s, w);
  if (command == "addr" && w.size() == 2) {
    const std::optional<std::uint32_t> address = s.world.object_address(w[1]);
    return address ? "ok " + hex(*address) : "error unknown link";
  }
  if (command == "move" && (w.size() == 2 || w.size() == 3)) {
    // A slot that is not a number gives the same "cannot move" answer as a slot that World
    // refuses.
    const std::optional<std::int64_t> slot = parse_number(w[1]);
    std::optional<std::uint32_t> at;
    if (w.size() == 3) {
      const std::optional<std::int64_t> number = parse_number(w[2]);
      // Only positive numbers are taken, so a negative one never wraps to a high address. Without
      // the word, World picks the place itself.
      if (!number || *number <= 0) return "error not an address";
      at = static_cast<std::uint32_t>(*number);
    }
    const std::optional<std::uint32_t> moved = slot ? s.world.move_member(static_cast<int>(*slot), at) : std::nullopt;
    return moved ? "ok " + hex(*moved) : "error cannot move that member";
  }
  if (command == "root" && w.size() == 2 && (w[1] == "clear" || w[1] == "restore")) {
    if (w[1] == "clear") {
      s.world.clear_root();
    } else {
      s.world.restore_root();
    }
    return "ok";
  }
  if (command == "protect" && w.size() == 3) {
    // "write" means the normal read and write access, which World takes as lifting the protection.
    const std::optional<Access> access = w[2] == "none"    ? std::optional(Access::none)
                                         : w[2] == "read"  ? std::optional(Access::read)
                                         : w[2] == "write" ? std::optional(Access::read_write)
                                                           : std::nullopt;
    if (!access) return "error usage: protect <link> none|read|write";
    return s.world.protect(w[1], *access) ? "ok" : "error cannot protect that link";
  }
  if (command == "drift" && w.size() >= 2) {
    if (w[1] == "off") {
      s.drift_interval_ms = 0;
      return "ok";
    }
    if (w[1] == "on") {
      // "drift on" alone means every 1000 ms. Any interval must be 1 to 3600000 ms; main reads the
      // field before each wait, so the change takes effect on its next pass.
      const std::optional<std::int64_t> ms = w.size() == 3 ? parse_number(w[2]) : std::optional<std::int64_t>(1000);
      if (!ms || *ms <= 0 || *ms > 3600000) return "error not an interval";
      s.drift_interval_ms = static_cast<int>(*ms);
      return "ok";
    }
  }
  if (command == "guard" && w.size() == 2 && (w[1] == "check" || w[1] == "reset")) {
    if (w[1] == "reset") {
      s.world.reset_guard();
      return "ok";
    }
    // Each stray is answered as three hex numbers: its address, the byte in the reference, and the
    // byte now.
    const std::vector<StrayByte> strays = s.world.stray_writes();
    if (strays.empty()) return "ok clean";
    // The first bytes are enough to find the fault; the count says how many more.
    constexpr std::size_t kShown = 64;
    std::string answer = "ok stray";
    for (std::size_t i = 0; i < strays.size() && i < kShown; ++i) {
      answer += ' ' + hex(strays[i].address) + ' ' + hex(strays[i].before) + ' ' + hex(strays[i].now);
    }
    // For example, 70 strays show 64 triples followed by " and 6 more".
    if (strays.size() > kShown) answer += " and " + std::to_string(strays.size() - kShown) + " more";
    return answer;
  }
  if (command == "report" && w.size() == 1) return "ok " + s.world.report();
  if (command == "pid" && w.size() == 1) return "ok " + std::to_string(getpid());
  // This changes only the _NET_WM_PID property; the window stays mapped.
  if (command == "window" && w.size() == 3 && w[1] == "pid" && (w[2] == "on" || w[2] == "off")) {
    if (!s.window) return "error no window";
    s.window->name_process(w[2] == "on");
    return "ok";
  }
  if ((command == "window" || command == "keys") && w.size() == 1) {
    if (!s.window) return "error no window";
    // Events are taken first, so keys that reached the window since the last loop pass are counted
    // too.
    s.window->handle_events();
    if (command == "window") return "ok " + std::to_string(s.window->id());
    std::string answer = "ok " + std::to_string(s.window->keys().size());
    for (std::uint32_t keysym : s.window->keys()) answer += ' ' + hex(keysym);
    return answer;
  }
  if (command == "env" && w.size() == 2) {
    // The word is copied into a std::string for its terminator. "ok =" with nothing after it tells
    // a set but empty variable apart from "ok unset".
    const char* value = std::getenv(std::string(w[1]).c_str());
    return value == nullptr ? "ok unset" : "ok =" + std::string(value);
  }
  if (command == "quit" && w.size() <= 2) {
    if (w.size() == 2) {
      const std::optional<std::int64_t> status = parse_number(w[1]);
      // Out-of-range values are refused rather than truncated by the process exit, so 256 is an
      // error.
      if (!status || *status < 0 || *status > 255) return "error not an exit status";
      s.exit_status = static_cast<int>(*status);
    }
    s.quit = true;
    return "ok bye";
  }
  if (command == "exec" && w.size() == 2) {
    const std::string path(w[1]);
    // path.front() is never read on an empty string, because words_of gives no empty words.
    // access() tests execute permission for this process's real IDs. The exec itself happens in
    // main once the loop has ended on quit.
    if (path.front() != '/' || access(path.c_str(), X_OK) != 0) return "error not an executable file";
    s.exec_path = path;
    s.quit = true;
    return "ok";
  }
  return "error unknown command";
}

}  // namespace game
