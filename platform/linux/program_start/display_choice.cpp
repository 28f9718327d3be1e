// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/program_start/display_choice.h"

#include <cstdlib>
#include <utility>

#include "platform/linux/x11/display_check.h"

namespace platform {
namespace {

// Begins every message this file builds, whether it reports a missing display or the switch to
// XWayland.
constexpr const char* kProgram = "veldaran3-trainer";

// The platform plugin named by QT_QPA_PLATFORM: its first choice, without
// the options after a colon ("xcb:nograb;wayland" names xcb).
std::string platform_name(const std::string& value) {
  // A value without ';' has find return npos, so substr keeps the whole value; the same holds for
  // ':' on the next line, so "wayland" stays "wayland".
  const std::string first = value.substr(0, value.find(';'));
  return first.substr(0, first.find(':'));
}

bool wayland_session(const EnvironmentLookup& environment) {
  // An unset XDG_SESSION_TYPE compares unequal to "wayland", so WAYLAND_DISPLAY alone is then
  // enough to count the session as Wayland.
  return environment("WAYLAND_DISPLAY").has_value() || environment("XDG_SESSION_TYPE") == "wayland";
}

DisplayChoice no_display(std::string why) {
  DisplayChoice choice;
  choice.display_found = false;
  choice.message = std::string(kProgram) + ": no display found; " + std::move(why);
  return choice;
}

// The environment as the toolkit reads it: an empty variable counts as unset.
std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

DisplayChoice choose_display(const EnvironmentLookup& environment) {
  const std::optional<std::string> chosen = environment("QT_QPA_PLATFORM");
  const bool have_x_display = environment("DISPLAY").has_value();
  // A platform the user named is never replaced: the choice carries no platform, and the only
  // refusal is xcb without DISPLAY.
  if (chosen) {
    // Only the X11 platform is known to abort without its display; the
    // others (offscreen, wayland, vnc, ...) report for themselves.
    if (platform_name(*chosen) == "xcb" && !have_x_display) {
      return no_display("start it from your desktop session (DISPLAY is not set)");
    }
    return {};
  }
  if (wayland_session(environment)) {
    if (!have_x_display) {
      return no_display(
          "this Wayland session offers no XWayland (DISPLAY is not set), which the trainer needs for its hot "
          "keys; set QT_QPA_PLATFORM=wayland to start it without them");
    }
    // Wayland with DISPLAY set: the choice names xcb so that apply_display_choice can pass it to
    // the toolkit, and its message tells the user why.
    DisplayChoice choice;
    choice.platform = "xcb";
    choice.message = std::string(kProgram) +
                     ": Wayland session: running on XWayland (QT_QPA_PLATFORM=xcb) so that the hot keys work "
                     "while the game has the focus";
    return choice;
  }
  // Neither QT_QPA_PLATFORM nor a Wayland session: the toolkit's default is taken, which needs
  // DISPLAY.
  if (!have_x_display) return no_display("start it from your desktop session (DISPLAY is not set)");
  return {};
}

std::optional<std::string> x_display_of_windows(const EnvironmentLookup& environment, const DisplayChoice& choice) {
  if (!choice.display_found) return std::nullopt;
  // The choice's platform comes first because apply_display_choice may not have run yet. Example:
  // a Wayland session whose choice names "xcb" yields DISPLAY. With neither source set, the
  // platform is nothing and DISPLAY is returned.
  const std::optional<std::string> platform = choice.platform ? choice.platform : environment("QT_QPA_PLATFORM");
  if (platform && platform_name(*platform) != "xcb") return std::nullopt;
  return environment("DISPLAY");
}

DisplayChoice choose_display() { return choose_display(environment_variable); }

std::optional<std::string> display_of_windows(const DisplayChoice& choice) {
  return x_display_of_windows(environment_variable, choice);
}

bool display_answers(const std::string& display) { return x11::display_answers(display); }

void apply_display_choice(const DisplayChoice& choice) {
  // The overwrite flag of 1 replaces any value; only the Wayland-to-XWayland choice names a
  // platform, so the other choices leave the environment untouched.
  if (choice.platform) setenv("QT_QPA_PLATFORM", choice.platform->c_str(), 1);
}

}  // namespace platform
