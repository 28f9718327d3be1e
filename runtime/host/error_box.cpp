// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/error_box.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "runtime/fatal/fatal.h"
#include "runtime/host/runtime.h"

namespace rt {

// Weak: a test program's own definition replaces it at link time.
__attribute__((weak)) bool error_box_echo_requested() { return false; }

void show_error_box(const std::string& text) {
  const bool gui_thread = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
                          QThread::currentThread() == QCoreApplication::instance()->thread();
  if (error_box_echo_requested() || !gui_thread) {
    std::fprintf(stderr, "%s\n%s", kErrorBoxCaption, text.c_str());
    std::fflush(stderr);
    return;
  }
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kErrorBoxCaption), shown, QMessageBox::Ok);
  box.exec();
}

void install_error_box() {
  install_fatal_hooks({
      .suppress_events = [] { Runtime::instance().raise_suppression(); },
      .show_box = [](const std::string& text) { show_error_box(text); },
      .shutdown = [](int exit_code) { Runtime::instance().shutdown(exit_code, true); },
  });
}

}  // namespace rt
