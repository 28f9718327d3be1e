// SPDX-License-Identifier: GPL-3.0-or-later
// The runtime's reading of stored pictures and icons: arbitrary bytes read as
// a picture and as an icon (its own reading of plain bitmaps and palette
// icons, Qt's readers for the rest). Whatever the bytes, the result is an
// image or none, never a crash or an out-of-bounds read.
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "runtime/qt/stored_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_stored_picture";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  static_cast<void>(app);
  const QImage picture = rt::picture_from_bytes({data, size});
  if (!picture.isNull()) static_cast<void>(picture.pixel(picture.width() - 1, picture.height() - 1));
  const QImage icon = rt::icon_from_bytes({data, size});
  if (!icon.isNull()) static_cast<void>(icon.pixel(icon.width() - 1, icon.height() - 1));
  return 0;
}
