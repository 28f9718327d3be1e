// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/tray_icon_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace rt::tray {
namespace {

// Decodes each image the reader yields in the forced format and adds it to the icon as a pixmap,
// stopping at the first failed jump or null read, or after 64 images; if the first read fails, the
// icon stays null.
QIcon read_as(const QByteArray& data, const char* format) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  // The given format is used as is, not guessed from the bytes, so an ".ico" read fails on cursor
  // data and the "cur" retry reads it as a cursor.
  reader.setDecideFormatFromContent(false);
  QIcon icon;
  // imageCount() is 0 for formats that do not know it; read until it fails.
  for (int i = 0; i < 64; ++i) {
    if (i > 0 && !reader.jumpToNextImage()) break;
    const QImage image = reader.read();
    if (image.isNull()) break;
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

}  // namespace

QIcon icon_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // No copy is made: the byte array points into the caller's span, which stays alive for the whole
  // call.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
  QIcon icon = read_as(data, "ico");
  if (icon.isNull()) icon = read_as(data, "cur");
  return icon;
}

}  // namespace rt::tray
