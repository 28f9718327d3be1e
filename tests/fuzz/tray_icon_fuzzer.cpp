// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's reader: arbitrary bytes read as an icon file and, failing
// that, as a cursor file, through Qt's image readers. Whatever the bytes, the
// result is an icon or no icon, never a crash or an out-of-bounds read.
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstddef>
#include <cstdint>

#include "runtime/qt/tray_icon_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_tray_icon";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  static_cast<void>(app);
  const QIcon icon = rt::tray::icon_from_bytes({data, size});
  if (!icon.isNull()) static_cast<void>(icon.pixmap(32, 32));
  return 0;
}
