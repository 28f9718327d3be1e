// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/program.h"

#include <string>

#include "core/external_functions.h"
#include "core/features/handler_table.h"
#include "core/features/windows.h"
#include "core/program/one_copy.h"
#include "ui/ids/ids.h"
#include "ui/windows/window_template_segment.h"

namespace trainer {
namespace {

// The program keeps no globals that need setting up, has nothing to clean up
// and nothing to prepare before the start window; the hooks exist because the
// start sequence calls them in this order.
void globals_hook() {}
void cleanup_hook() {}
void setup_hook() {}
int start_hook() {
  setup_hook();
  return 0;
}

void (*before_event_loop)() = nullptr;

rt::ProgramHeader make_header() {
  rt::ProgramHeader header;
  header.code_base = handler_table();
  header.templates = ui::window_template_segment();
  for (int library = 1; library <= 5; ++library) header.libraries.push_back(rt::standard_library(library));
  header.external_functions = kExternalFunctions;
  return header;
}

}  // namespace

const rt::ProgramHeader& program_header() {
  static const rt::ProgramHeader header = make_header();
  return header;
}

int start_routine() {
  rt::initialize_runtime();
  globals_hook();
  rt::set_cleanup_routine(cleanup_hook);
  start_hook();
  rt::load_start_window(ui::ids::kStartWindow);
  end_without_main_window();
  answer_later_starts();
  if (before_event_loop != nullptr) before_event_loop();
  rt::run_event_loop();
  return 0;
}

void call_before_event_loop(void (*hook)()) { before_event_loop = hook; }

}  // namespace trainer
