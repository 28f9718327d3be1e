// Build-time tool: writes the trainer's icon, the icon file the program carries,
// as PNG pictures for the desktop's hicolor icon theme, one per theme size:
//   icon_export <folder>   writes <folder>/<N>x<N>/veldaran3-trainer.png
// Each size comes from the smallest image of the icon file that is at least as
// large, scaled down smoothly where the sizes differ (the file holds 50x50
// and 32x32 images; 48x48 is a theme size, 50x50 is not), so no picture is
// blown up from a smaller one.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <vector>

#include "ui/assets/assets.h"

namespace {

constexpr int kThemeSizes[] = {16, 24, 32, 48};

std::vector<QImage> icon_images() {
  const ui::assets::Bytes icon = ui::assets::trainer_icon();
  QByteArray bytes(reinterpret_cast<const char*>(icon.data()), static_cast<qsizetype>(icon.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  std::vector<QImage> images;
  const int count = reader.imageCount();
  for (int i = 0; i < count; ++i) {
    if (!reader.jumpToImage(i)) break;
    QImage image = reader.read();
    if (!image.isNull()) images.push_back(image.convertToFormat(QImage::Format_ARGB32));
  }
  return images;
}

// The smallest image at least `size` pixels wide, or the largest of all.
const QImage* source_for(const std::vector<QImage>& images, int size) {
  const QImage* best = nullptr;
  for (const QImage& image : images) {
    const bool large_enough = image.width() >= size;
    if (best == nullptr) {
      best = &image;
    } else if (large_enough && (best->width() < size || image.width() < best->width())) {
      best = &image;
    } else if (!large_enough && best->width() < size && image.width() > best->width()) {
      best = &image;
    }
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);  // for the image format plugins
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_export <folder>\n");
    return 2;
  }
  const std::vector<QImage> images = icon_images();
  if (images.empty()) {
    std::fprintf(stderr, "icon_export: the trainer's icon file holds no picture Qt can read\n");
    return 1;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (const int size : kThemeSizes) {
    const QString name = QStringLiteral("%1x%1").arg(size);
    const QImage* source = source_for(images, size);
    const QImage picture = source->width() == size && source->height() == size
                               ? *source
                               : source->scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QString path = folder.filePath(name + QStringLiteral("/veldaran3-trainer.png"));
    if (!folder.mkpath(name) || !picture.save(path, "PNG")) {
      std::fprintf(stderr, "icon_export: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
