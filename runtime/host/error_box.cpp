// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/error_box.h"

#include <cstdio>

#include "runtime/fatal/fatal.h"
#include "runtime/host/backend.h"
#include "runtime/host/runtime.h"

namespace rt {

// Echoes to standard error when tests ask for it or the backend cannot show the box: the caption,
// a line break, then the text without a trailing newline.
void show_error_box(const std::string& text) {
  if (!error_box_echo_requested() && backend::show_error_box(kErrorBoxCaption, text)) return;
  std::fprintf(stderr, "%s\n%s", kErrorBoxCaption, text.c_str());
  std::fflush(stderr);
}

// A fatal error thus first raises event suppression, then shows the box, then shuts down with
// after_fatal_error set, which skips the clean-up routine.
void install_error_box() {
  install_fatal_hooks({
      .suppress_events = [] { Runtime::instance().raise_suppression(); },
      .show_box = [](const std::string& text) { show_error_box(text); },
      .shutdown = [](int exit_code) { Runtime::instance().shutdown(exit_code, true); },
  });
}

}  // namespace rt
