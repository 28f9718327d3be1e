// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime entries a program's start routine calls.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/fatal/fatal.h"
#include "runtime/host/error_box.h"
#include "runtime/host/font_preload.h"
#include "runtime/host/runtime.h"
#include "runtime/program.h"

namespace rt {
namespace {

std::string program_name;
QtMessageHandler handler_before_start = nullptr;

// While the application starts, a fatal message comes from the window system
// failing to start (no X server at DISPLAY, no platform plugin): Qt would
// abort, which looks like a crash. The program says what happened and ends
// with exit code 1 instead; Qt's own lines stand above.
void startup_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (handler_before_start != nullptr) handler_before_start(type, context, message);
    return;
  }
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "%s: no display found; its windows could not be opened on the display \"%s\" (DISPLAY); start "
               "it from your desktop session\n",
               program_name.c_str(), display != nullptr ? display : "");
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int run_application(int argc, char** argv, const ProgramHeader& header, int (*start_routine)()) {
  program_name = argc > 0 ? std::string(argv[0]) : std::string();
  program_name = program_name.substr(program_name.find_last_of('/') + 1);
  handler_before_start = qInstallMessageHandler(startup_message_handler);
  FontPreload fonts;
  QApplication app(argc, argv);
  fonts.application_started();
  qInstallMessageHandler(handler_before_start);
  // The program ends when its last loaded window is destroyed, not when the
  // last visible one closes: the start window lives on hidden.
  QApplication::setQuitOnLastWindowClosed(false);
  Runtime& runtime = Runtime::instance();
  runtime.set_header(header);
  install_error_box();
  const int started = start_routine != nullptr ? start_routine() : 0;
  static_cast<void>(started);  // a start routine that returns ends the application either way
  fonts.wait();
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
