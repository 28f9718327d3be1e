// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime entries a program's start routine calls.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "runtime/fatal/fatal.h"
#include "runtime/host/error_box.h"
#include "runtime/qt/font_preload.h"
#include "runtime/qt/plugin_folders.h"
#include "runtime/qt/toolkit_threads.h"
#include "runtime/host/runtime.h"
#include "runtime/program.h"
#include "runtime/sound/sound_output.h"

namespace rt {
namespace {

std::string program_name;
QtMessageHandler handler_before_start = nullptr;

// A message of the toolkit, kept until the start has succeeded.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> held_messages;

void pass_on(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (handler_before_start != nullptr) {
    handler_before_start(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

// The window system's plugins say on their way what failed (no X server at
// DISPLAY, a plugin that could not be loaded) before the toolkit gives up.
bool from_window_system(const QMessageLogContext& context) {
  return context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa.");
}

// Whether the window system failed only for want of a display to connect to,
// which the program's own line says; any other failure (a plugin or library
// that is missing) keeps the toolkit's lines, which name what is missing.
bool only_the_display_failed() {
  bool display = false;
  for (const HeldMessage& held : held_messages) {
    if (held.category == "qt.qpa.xcb" && held.text.startsWith(QStringLiteral("could not connect to display"))) {
      display = true;
    }
  }
  return display;
}

// While the application starts, a fatal message comes from the window system
// failing to start (no X server at DISPLAY, no platform plugin): Qt would
// abort, which looks like a crash. The program says what happened in one line
// and ends with exit code 1 instead. The window system's own lines on the way
// there are held back: after a start that failed for want of a display they
// are not shown (the program's line says it), after one that succeeded they
// are passed on.
void startup_message_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (from_window_system(context)) {
      held_messages.push_back({type, QByteArray(context.category), message});
    } else {
      pass_on(type, context, message);
    }
    return;
  }
  if (!only_the_display_failed()) {
    for (const HeldMessage& held : held_messages) std::fprintf(stderr, "%s\n", held.text.toLocal8Bit().constData());
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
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
  // Before any other thread runs and before the first clip plays.
  sound::quiet_sound_libraries();
  keep_program_folder_out_of_plugin_folders();
  if (!room_for_toolkit_threads()) {
    std::fprintf(stderr,
                 "%s: cannot start: no thread can be started for its windows (this user's limit of processes and "
                 "threads, ulimit -u, is reached); end some programs and start it again\n",
                 program_name.c_str());
    return 1;
  }
  handler_before_start = qInstallMessageHandler(startup_message_handler);
  FontPreload fonts;
  QApplication app(argc, argv);
  check_program_folder_out_of_plugin_folders();
  start_toolkit_threads();
  fonts.application_started();
  qInstallMessageHandler(handler_before_start);
  for (const HeldMessage& held : std::exchange(held_messages, {})) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    pass_on(held.type, context, held.text);
  }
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
