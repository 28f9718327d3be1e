// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hotkeys/labelled_window.h"

#include <cstdlib>

#include "runtime/controls/label.h"
#include "runtime/host/window_unit.h"

namespace hotkey_test {
namespace {

const rt::Library& library() {
  // Built once on the first call and returned by reference, so the pointer stored in
  // program.libraries stays valid for the rest of the process.
  static const rt::Library l = [] {
    rt::Library lib;
    lib.name = "basic";
    lib.unit_types = {rt::window_unit_type(), rt::controls::label_type()};
    return lib;
  }();
  return l;
}

}  // namespace

testx::Xvfb& process_x_server() {
  static testx::Xvfb xvfb;
  // The initialiser runs once per process, setting DISPLAY and the xcb platform before ensure_app
  // creates the application object; a failed start is not retried on later calls.
  static const bool started = [] {
    if (!xvfb.start()) return false;
    setenv("DISPLAY", xvfb.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    host_test::ensure_app();
    return true;
  }();
  static_cast<void>(started);
  return xvfb;
}

void LabelledWindow::load() {
  using rt::format::EventBinding;
  const std::uint32_t tray = program.logging_handler("tray");
  const std::uint32_t feedback = program.logging_handler("label");
  // Label event 0 writes through the "label" handler, and window event 9 writes through the "tray"
  // handler.
  rt::format::ControlRecord label = host_test::probe_record(kLabelId, {EventBinding{0, feedback}});
  label.unit_type = rt::controls::kLabelCode;
  label.name = "标签1";
  program.windows = {host_test::window_template(
      kWindowId,
      {host_test::window_record(kWindowUnitId, host_test::plain_window_block(), {EventBinding{9, tray}}), label})};
  program.libraries = {&library()};
  // The program is complete before the runtime starts, and load_window runs only on the started
  // runtime.
  host_test::start(program);
  rt::Runtime::instance().load_window(kWindowId);
}

}  // namespace hotkey_test
