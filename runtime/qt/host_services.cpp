// SPDX-License-Identifier: GPL-3.0-or-later
// The host's services on Qt: the application's event queue, Qt's logging
// categories and a QMessageBox for the runtime error box.
#include <QApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

#include <map>
#include <memory>

#include "runtime/host/backend.h"

namespace rt::backend {

bool post_to_event_loop(std::function<void()> task) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
  return true;
}

void warn(const char* category, const std::string& text) {
  // One category per name for the whole run, as Q_LOGGING_CATEGORY would
  // make it, so that the logging rules can name it.
  static auto* const categories = new std::map<const char*, std::unique_ptr<QLoggingCategory>>;
  auto& shown = (*categories)[category];
  if (!shown) shown = std::make_unique<QLoggingCategory>(category, QtWarningMsg);
  qCWarning(*shown, "%s", text.c_str());
}

bool show_error_box(const std::string& caption, const std::string& text) {
  const bool gui_thread = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
                          QThread::currentThread() == QCoreApplication::instance()->thread();
  if (!gui_thread) return false;
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), shown, QMessageBox::Ok);
  box.exec();
  return true;
}

}  // namespace rt::backend
