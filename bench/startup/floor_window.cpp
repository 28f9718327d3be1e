// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the least a Qt program must do to show
// the trainer's start picture. One frameless label holding the same embedded
// BMP bytes the start window shows, centred on the screen as the start window
// is, and nothing else: no templates, no runtime, no fonts of its own, no sound.
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include "ui/assets/assets.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const ui::assets::Bytes bytes = ui::assets::start_picture();
  // Decoded straight from the program's constant bytes, without a copy.
  const QByteArray stored =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  QLabel window(nullptr, Qt::FramelessWindowHint);
  window.setPixmap(QPixmap::fromImage(QImage::fromData(stored, "BMP")));
  window.setFixedSize(window.pixmap().size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place = window.geometry();
    place.moveCenter(screen->availableGeometry().center());
    window.move(place.topLeft());
  }
  window.show();
  return QApplication::exec();
}
