// The Veldaran3 trainer: finds the game "Kov3.exe" running under Wine or Proton
// and edits its party members, money and encounters.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/program/command_line.h"
#include "core/program/program.h"

namespace {

std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

int main(int argc, char** argv) {
  // The trainer takes nothing from its command line but these two requests;
  // the toolkit's own options (-platform, -display, ...) are refused as well.
  switch (trainer::read_command_line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc))) {
    case trainer::CommandLineRequest::show_help: std::cout << trainer::help_text(); return 0;
    case trainer::CommandLineRequest::show_version: std::cout << trainer::version_text(); return 0;
    case trainer::CommandLineRequest::usage_error:
      std::cerr << trainer::usage_text();
      return trainer::kUsageErrorExitCode;
    case trainer::CommandLineRequest::run: break;
  }

  // Decided before the toolkit starts: without a display it would abort, and
  // the platform it uses is read from the environment when it starts.
  const trainer::DisplayChoice display = trainer::choose_display(environment_variable);
  if (!display.message.empty()) std::cerr << display.message << std::endl;
  if (!display.display_found) return trainer::kNoDisplayExitCode;
  if (display.platform) setenv("QT_QPA_PLATFORM", display.platform->c_str(), 1);

  return rt::run_application(argc, argv, trainer::program_header(), trainer::start_routine);
}
