// SPDX-License-Identifier: GPL-3.0-or-later
// What the trainer makes of its command line and of the environment it is
// started in, before any window opens.
#include "core/program/command_line.h"
#include "platform/linux/program_start/display_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace trainer {
namespace {

using platform::choose_display;
using platform::DisplayChoice;

// Each case feeds read_command_line one argument list and checks the request it yields, the
// command it keeps for launch and the game process number for run_launched; the fields a request
// does not use must stay empty or 0. For example, {"--launch", "--launch", "x"} gives launch with
// the command {"--launch", "x"}, because only the first word is read as the option.
TEST(CommandLine, TakesHelpVersionAndLaunchAndNothingElse) {
  using Words = std::vector<std::string>;
  struct Case {
    Words arguments;
    CommandLineRequest request;
    Words command;  // for launch
    int game;       // for run_launched
  };
  // The cases set the rules: one option at most, no short, differently cased or "=value" forms,
  // and an empty word is an error. A launched game number must be a positive decimal with no
  // leading zero and no trailing word, so "042", "-1", "12x" and "99999999999" are all refused.
  const Case cases[] = {
      {{}, CommandLineRequest::run, {}, 0},
      {{"--help"}, CommandLineRequest::show_help, {}, 0},
      {{"--version"}, CommandLineRequest::show_version, {}, 0},
      {{"--help", "--version"}, CommandLineRequest::usage_error, {}, 0},
      {{"--version", "--version"}, CommandLineRequest::usage_error, {}, 0},
      {{"-h"}, CommandLineRequest::usage_error, {}, 0},
      {{"--HELP"}, CommandLineRequest::usage_error, {}, 0},
      {{"--help=all"}, CommandLineRequest::usage_error, {}, 0},
      {{""}, CommandLineRequest::usage_error, {}, 0},
      // The toolkit's own options would otherwise reach it.
      {{"-platform", "offscreen"}, CommandLineRequest::usage_error, {}, 0},
      {{"-platformpluginpath", "/tmp"}, CommandLineRequest::usage_error, {}, 0},
      {{"Kov3.exe"}, CommandLineRequest::usage_error, {}, 0},
      // Everything after --launch is the command, options and blanks as given.
      {{"--launch", "wine", "Kov3.exe"}, CommandLineRequest::launch, {"wine", "Kov3.exe"}, 0},
      {{"--launch", "/games/run game.sh", "--help", "", "-platform"},
       CommandLineRequest::launch,
       {"/games/run game.sh", "--help", "", "-platform"},
       0},
      {{"--launch", "--launch", "x"}, CommandLineRequest::launch, {"--launch", "x"}, 0},
      {{"--launch"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launch", ""}, CommandLineRequest::usage_error, {}, 0},
      {{"--help", "--launch", "wine"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launch=wine"}, CommandLineRequest::usage_error, {}, 0},
      // The argument of the trainer run again after starting the game.
      {{"--launched-game-process", "4242"}, CommandLineRequest::run_launched, {}, 4242},
      {{"--launched-game-process", "0"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process", "-1"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process", "042"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process", "12x"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process", "99999999999"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process"}, CommandLineRequest::usage_error, {}, 0},
      {{"--launched-game-process", "42", "43"}, CommandLineRequest::usage_error, {}, 0},
  };
  // Each field is compared on its own, so a wrong command or game number is reported even when the
  // request itself is right.
  for (const Case& c : cases) {
    std::string shown;
    // Brackets around each argument let the failure message show blanks and empty words; {"", "x"}
    // prints as "[][x]".
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    const CommandLine line = read_command_line(c.arguments);
    EXPECT_EQ(line.request, c.request) << shown;
    EXPECT_EQ(line.command, c.command) << shown;
    EXPECT_EQ(line.launched_game, c.game) << shown;
  }
}

// rfind(usage, 0) returns 0 only when the text begins with the usage line, so both the help and
// the usage texts must open with exactly that line.
TEST(CommandLine, TextsNameTheProgramAndItsVersion) {
  EXPECT_EQ(version_text(), "veldaran3-trainer 1.0.0\n");
  const std::string usage = "Usage: veldaran3-trainer [--help | --version | --launch COMMAND [ARGUMENT...]]\n";
  EXPECT_EQ(help_text().rfind(usage, 0), 0u);
  EXPECT_EQ(usage_text().rfind(usage, 0), 0u);
  for (const char* part : {"XWayland", "--launch %command%", "--launch wine Kov3.exe", "127"}) {
    EXPECT_NE(help_text().find(part), std::string::npos) << part;
  }
  // The private argument of the launched trainer is nothing a player types,
  // and no text advises rights that open a hole.
  for (const std::string& text : {help_text(), usage_text()}) {
    // Neither text may show the launched-game argument or any capability advice, whatever else
    // help_text adds.
    EXPECT_EQ(text.find(kLaunchedGameArgument), std::string::npos);
    EXPECT_EQ(text.find("setcap"), std::string::npos);
    EXPECT_EQ(text.find("cap_sys_ptrace"), std::string::npos);
  }
  EXPECT_NE(usage_text().find("--help"), std::string::npos);
}

// choose_display gives this message when nothing names a display; several cases below expect it as
// the start of their message.
const std::string kNoDisplay =
    "veldaran3-trainer: no display found; start it from your desktop session (DISPLAY is not set)";

// choose_display reads the environment only through the lookup function it is given, so each case
// supplies its own map and the test never touches the real process environment.
TEST(DisplayChoice, ByEnvironment) {
  using Environment = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    Environment environment;
    bool found;
    std::optional<std::string> platform;
    std::string message_start;  // empty: no message at all
  };
  // Cases with a Wayland session and a DISPLAY, where QT_QPA_PLATFORM is not set, expect platform
  // "xcb" and a message starting with this text. A user's own QT_QPA_PLATFORM leaves the platform
  // unset and brings no message.
  const std::string xwayland = "veldaran3-trainer: Wayland session: running on XWayland";
  const Case cases[] = {
      {"X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, true, std::nullopt, ""},
      {"nothing at all", {}, false, std::nullopt, kNoDisplay},
      {"tests offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, true, std::nullopt, ""},
      {"xcb chosen without DISPLAY", {{"QT_QPA_PLATFORM", "xcb"}}, false, std::nullopt, kNoDisplay},
      {"xcb with options, without DISPLAY", {{"QT_QPA_PLATFORM", "xcb:nograb;wayland"}}, false, std::nullopt,
       kNoDisplay},
      {"Wayland with XWayland",
       {{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       true,
       "xcb",
       xwayland},
      {"Wayland named by the session type only",
       {{"DISPLAY", ":1"}, {"XDG_SESSION_TYPE", "wayland"}},
       true,
       "xcb",
       xwayland},
      {"Wayland without XWayland",
       {{"WAYLAND_DISPLAY", "wayland-0"}},
       false,
       std::nullopt,
       "veldaran3-trainer: no display found; this Wayland session offers no XWayland (DISPLAY is not set)"},
      {"the user's platform on Wayland is kept",
       {{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
       true,
       std::nullopt,
       ""},
      {"the user's xcb on Wayland is kept quietly",
       {{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "xcb"}},
       true,
       std::nullopt,
       ""},
  };
  for (const Case& c : cases) {
    const DisplayChoice choice = choose_display([&](const std::string& name) -> std::optional<std::string> {
      const auto found = c.environment.find(name);
      // A variable set to an empty string is treated as unset, because the lookup returns nullopt
      // for it.
      if (found == c.environment.end() || found->second.empty()) return std::nullopt;
      return found->second;
    });
    EXPECT_EQ(choice.display_found, c.found) << c.what;
    EXPECT_EQ(choice.platform, c.platform) << c.what;
    // An empty message_start means choose_display must say nothing at all. Otherwise the message
    // must begin with the expected text and hold no newline, so it prints as a single line.
    if (c.message_start.empty()) {
      EXPECT_EQ(choice.message, "") << c.what;
    } else {
      EXPECT_EQ(choice.message.rfind(c.message_start, 0), 0u) << c.what << ": " << choice.message;
      EXPECT_EQ(choice.message.find('\n'), std::string::npos) << c.what;
    }
  }
}

}  // namespace
}  // namespace trainer
