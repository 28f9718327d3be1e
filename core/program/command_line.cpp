#include "core/program/command_line.h"

#ifndef TRAINER_VERSION
#error "TRAINER_VERSION must be set by the build (the project's version)"
#endif

namespace trainer {
namespace {

constexpr const char* kProgram = "veldaran3-trainer";

// The platform plugin named by QT_QPA_PLATFORM: its first choice, without
// the options after a colon ("xcb:nograb;wayland" names xcb).
std::string platform_name(const std::string& value) {
  const std::string first = value.substr(0, value.find(';'));
  return first.substr(0, first.find(':'));
}

bool wayland_session(const EnvironmentLookup& environment) {
  return environment("WAYLAND_DISPLAY").has_value() || environment("XDG_SESSION_TYPE") == "wayland";
}

DisplayChoice no_display(std::string why) {
  DisplayChoice choice;
  choice.display_found = false;
  choice.message = std::string(kProgram) + ": no display found; " + std::move(why);
  return choice;
}

}  // namespace

CommandLineRequest read_command_line(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return CommandLineRequest::run;
  if (arguments.size() == 1 && arguments[0] == "--help") return CommandLineRequest::show_help;
  if (arguments.size() == 1 && arguments[0] == "--version") return CommandLineRequest::show_version;
  return CommandLineRequest::usage_error;
}

std::string help_text() {
  return std::string("Usage: ") + kProgram +
         " [--help | --version]\n"
         "\n"
         "Edits the party members, money and encounters of Veldaran3 (Kov3.exe)\n"
         "while the game runs under Wine or Proton. Start it beside the game from\n"
         "your desktop session; it takes no other options.\n"
         "\n"
         "  --help     show this help and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "While it runs, the keys F1, F2, W, A, S and D are its hot keys in every\n"
         "program. On a Wayland session it runs on XWayland so that they work while\n"
         "the game has the focus.\n"
         "\n"
         "Read more in its guide, share/doc/veldaran3-trainer/README.html in the\n"
         "folder it is installed in (/usr/share/doc/veldaran3-trainer/ for the\n"
         "Debian package).\n";
}

std::string version_text() { return std::string(kProgram) + " " + TRAINER_VERSION + "\n"; }

std::string usage_text() {
  return std::string("Usage: ") + kProgram + " [--help | --version]\n" + "Try '" + kProgram +
         " --help' for more information.\n";
}

DisplayChoice choose_display(const EnvironmentLookup& environment) {
  const std::optional<std::string> chosen = environment("QT_QPA_PLATFORM");
  const bool have_x_display = environment("DISPLAY").has_value();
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
    DisplayChoice choice;
    choice.platform = "xcb";
    choice.message = std::string(kProgram) +
                     ": Wayland session: running on XWayland (QT_QPA_PLATFORM=xcb) so that the hot keys work "
                     "while the game has the focus";
    return choice;
  }
  if (!have_x_display) return no_display("start it from your desktop session (DISPLAY is not set)");
  return {};
}

}  // namespace trainer
