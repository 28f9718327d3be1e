// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/plugin_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace rt {
namespace {

// The folder Qt adds: the program file's, resolved as Qt resolves it.
QString program_folder() {
  const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (program.isEmpty()) return {};
  return QDir(QFileInfo(program).path()).canonicalPath();
}

// Whether whoever started the program named the folder in QT_PLUGIN_PATH
// themselves: then it is theirs to use.
bool named_by_starter(const QString& folder) {
  const QStringList named = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString& path : named) {
    if (QDir(path).canonicalPath() == folder) return true;
  }
  return false;
}

}  // namespace

void keep_program_folder_out_of_plugin_folders() {
  const QString folder = program_folder();
  if (folder.isEmpty() || named_by_starter(folder)) return;
  // Qt keeps a list set before the application object exists as changes to
  // the list it works out then: folders taken out of the list as it was are
  // left out of the new one too. The program's folder is in that list only
  // when QT_PLUGIN_PATH names it, so it is named there for the moment the
  // list is worked out, and taken out of it; the variable is then restored.
  const bool was_set = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
  const QByteArray starters = qgetenv("QT_PLUGIN_PATH");
  const QByteArray with_folder =
      starters.isEmpty() ? QFile::encodeName(folder) : starters + QDir::listSeparator().toLatin1() + QFile::encodeName(folder);
  qputenv("QT_PLUGIN_PATH", with_folder);
  QStringList folders = QCoreApplication::libraryPaths();
  if (was_set) {
    qputenv("QT_PLUGIN_PATH", starters);
  } else {
    qunsetenv("QT_PLUGIN_PATH");
  }
  folders.removeAll(folder);
  QCoreApplication::setLibraryPaths(folders);
}

void check_program_folder_out_of_plugin_folders() {
  const QString folder = program_folder();
  if (folder.isEmpty() || named_by_starter(folder)) return;
  QStringList folders = QCoreApplication::libraryPaths();
  if (folders.removeAll(folder) > 0) QCoreApplication::setLibraryPaths(folders);
}

}  // namespace rt
