// What the trainer makes of its command line and of the environment it is
// started in, before any window opens.
#include "core/program/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace trainer {
namespace {

TEST(CommandLine, TakesHelpAndVersionAloneAndNothingElse) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLineRequest request;
  };
  const Case cases[] = {
      {{}, CommandLineRequest::run},
      {{"--help"}, CommandLineRequest::show_help},
      {{"--version"}, CommandLineRequest::show_version},
      {{"--help", "--version"}, CommandLineRequest::usage_error},
      {{"--version", "--version"}, CommandLineRequest::usage_error},
      {{"-h"}, CommandLineRequest::usage_error},
      {{"--HELP"}, CommandLineRequest::usage_error},
      {{"--help=all"}, CommandLineRequest::usage_error},
      {{""}, CommandLineRequest::usage_error},
      // The toolkit's own options would otherwise reach it.
      {{"-platform", "offscreen"}, CommandLineRequest::usage_error},
      {{"-platformpluginpath", "/tmp"}, CommandLineRequest::usage_error},
      {{"Kov3.exe"}, CommandLineRequest::usage_error},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.arguments) shown += "[" + a + "]";
    EXPECT_EQ(read_command_line(c.arguments), c.request) << shown;
  }
}

TEST(CommandLine, TextsNameTheProgramAndItsVersion) {
  EXPECT_EQ(version_text(), "veldaran3-trainer 1.0.0\n");
  EXPECT_EQ(help_text().rfind("Usage: veldaran3-trainer [--help | --version]\n", 0), 0u);
  EXPECT_NE(help_text().find("XWayland"), std::string::npos);
  EXPECT_EQ(usage_text().rfind("Usage: veldaran3-trainer [--help | --version]\n", 0), 0u);
  EXPECT_NE(usage_text().find("--help"), std::string::npos);
}

const std::string kNoDisplay =
    "veldaran3-trainer: no display found; start it from your desktop session (DISPLAY is not set)";

TEST(DisplayChoice, ByEnvironment) {
  using Environment = std::map<std::string, std::string>;
  struct Case {
    const char* what;
    Environment environment;
    bool found;
    std::optional<std::string> platform;
    std::string message_start;  // empty: no message at all
  };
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
      if (found == c.environment.end() || found->second.empty()) return std::nullopt;
      return found->second;
    });
    EXPECT_EQ(choice.display_found, c.found) << c.what;
    EXPECT_EQ(choice.platform, c.platform) << c.what;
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
