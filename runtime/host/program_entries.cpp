// The runtime entries a program's start routine calls.
#include <QApplication>

#include "runtime/fatal/fatal.h"
#include "runtime/host/error_box.h"
#include "runtime/host/runtime.h"
#include "runtime/program.h"

namespace rt {

int run_application(int argc, char** argv, const ProgramHeader& header, int (*start_routine)()) {
  QApplication app(argc, argv);
  // The program ends when its last loaded window is destroyed, not when the
  // last visible one closes: the start window lives on hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  Runtime& runtime = Runtime::instance();
  runtime.set_header(header);
  install_error_box();
  const int started = start_routine != nullptr ? start_routine() : 0;
  static_cast<void>(started);  // a start routine that returns ends the application either way
  runtime.shutdown(0, false);
  return 0;
}

void initialize_runtime() { Runtime::instance().initialize(); }

void set_cleanup_routine(void (*routine)()) { Runtime::instance().set_cleanup_routine(routine); }

void load_start_window(std::uint32_t window_id) {
  if (!Runtime::instance().load_window(window_id)) fatal_error(0, "载入启动窗口失败");
}

void run_event_loop() { Runtime::instance().run_event_loop(); }

}  // namespace rt
