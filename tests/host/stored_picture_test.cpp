// SPDX-License-Identifier: GPL-3.0-or-later
// Stored pictures and icons made into images: the runtime's own reading of
// uncompressed 24-bit bitmaps and of palette icons, and Qt's readers for
// every other kind.
#include <QBuffer>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/qt/stored_picture.h"
#include "tests/host/host_fixture.h"

namespace host_test {
namespace {

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A distinct colour for every pixel, so that a swapped row, column or channel shows.
QRgb colour_at(int x, int y) { return qRgb(40 * x + 7, 30 * y + 11, 200 - 10 * x - 20 * y); }

// A 40-byte information header at `at`.
void info_header(std::vector<std::uint8_t>& b, std::size_t at, int width, int height, int bits, int colours) {
  put32(b, at, 40);
  put32(b, at + 4, static_cast<std::uint32_t>(width));
  put32(b, at + 8, static_cast<std::uint32_t>(height));
  put16(b, at + 12, 1);
  put16(b, at + 14, static_cast<std::uint32_t>(bits));
  put32(b, at + 32, static_cast<std::uint32_t>(colours));
}

// An uncompressed 24-bit bitmap file with rows bottom-up (or top-down, as a
// negative height says), each padded to four bytes.
std::vector<std::uint8_t> bitmap_24(int width, int height, bool top_down) {
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> b(54 + stride * static_cast<std::size_t>(height), 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<std::uint32_t>(b.size()));
  put32(b, 10, 54);
  info_header(b, 14, width, top_down ? -height : height, 24, 0);
  for (int y = 0; y < height; ++y) {
    const int row = top_down ? y : height - 1 - y;
    for (int x = 0; x < width; ++x) {
      const QRgb c = colour_at(x, y);
      const std::size_t at = 54 + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 3;
      b[at] = static_cast<std::uint8_t>(qBlue(c));
      b[at + 1] = static_cast<std::uint8_t>(qGreen(c));
      b[at + 2] = static_cast<std::uint8_t>(qRed(c));
    }
  }
  return b;
}

// An icon file with one palette image of `bits` per pixel: pixel (x, y) has
// colour index (x + y) % colours, and the mask makes every pixel with x == y
// transparent.
std::vector<std::uint8_t> palette_icon(int size, int bits) {
  const int colours = 1 << bits;
  const std::size_t colour_stride = (static_cast<std::size_t>(size) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
  const std::size_t mask_stride = (static_cast<std::size_t>(size) + 31) / 32 * 4;
  const std::size_t image_at = 6 + 16;
  const std::size_t palette_at = image_at + 40;
  const std::size_t pixels_at = palette_at + static_cast<std::size_t>(colours) * 4;
  const std::size_t mask_at = pixels_at + colour_stride * static_cast<std::size_t>(size);
  std::vector<std::uint8_t> b(mask_at + mask_stride * static_cast<std::size_t>(size), 0);
  put16(b, 2, 1);  // an icon
  put16(b, 4, 1);  // one image
  b[6] = static_cast<std::uint8_t>(size);
  b[7] = static_cast<std::uint8_t>(size);
  put16(b, 6 + 4, 1);
  put16(b, 6 + 6, static_cast<std::uint32_t>(bits));
  put32(b, 6 + 8, static_cast<std::uint32_t>(b.size() - image_at));
  put32(b, 6 + 12, static_cast<std::uint32_t>(image_at));
  info_header(b, image_at, size, 2 * size, bits, 0);
  for (int i = 0; i < colours; ++i) {
    const QRgb c = colour_at(i, i + 1);
    b[palette_at + 4 * i] = static_cast<std::uint8_t>(qBlue(c));
    b[palette_at + 4 * i + 1] = static_cast<std::uint8_t>(qGreen(c));
    b[palette_at + 4 * i + 2] = static_cast<std::uint8_t>(qRed(c));
  }
  for (int y = 0; y < size; ++y) {
    const std::size_t row = static_cast<std::size_t>(size - 1 - y);  // bottom-up
    for (int x = 0; x < size; ++x) {
      const unsigned index = static_cast<unsigned>((x + y) % colours);
      const int bit_at = x * bits;
      b[pixels_at + row * colour_stride + bit_at / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit_at % 8));
      if (x == y) b[mask_at + row * mask_stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  }
  return b;
}

QRgb icon_pixel(int x, int y, int bits) {
  if (x == y) return qRgba(0, 0, 0, 0);
  const int index = (x + y) % (1 << bits);
  return colour_at(index, index + 1);
}

std::string mismatch(const QImage& image, const std::function<QRgb(int, int)>& expected) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != expected(x, y)) {
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(image.pixel(x, y)) +
               ", expected " + std::to_string(expected(x, y));
      }
    }
  }
  return "";
}

TEST(StoredPicture, PlainBitmapsGiveTheirPixelsAsQtReadsThem) {
  ensure_app();
  // Odd widths leave padding at the end of each row.
  const struct {
    int width, height;
    bool top_down;
  } cases[] = {{1, 1, false}, {3, 2, false}, {5, 3, true}, {4, 4, false}, {7, 1, true}};
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) + (c.top_down ? " top-down" : "");
    const std::vector<std::uint8_t> bytes = bitmap_24(c.width, c.height, c.top_down);
    const QImage image = rt::picture_from_bytes(bytes);
    ASSERT_EQ(image.size(), QSize(c.width, c.height)) << name;
    EXPECT_EQ(image.format(), QImage::Format_RGB32) << name;
    EXPECT_EQ(mismatch(image, colour_at), "") << name;
    const QImage by_qt = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    EXPECT_EQ(image, by_qt.convertToFormat(QImage::Format_RGB32)) << name;
  }
}

TEST(StoredPicture, OtherKindsOfBitmapStillGoToQt) {
  ensure_app();
  QImage indexed(3, 2, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  indexed.fill(1);
  QByteArray stored;
  QBuffer buffer(&stored);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(indexed.save(&buffer, "BMP"));
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(stored.constData()),
                                            static_cast<std::size_t>(stored.size()));
  const QImage image = rt::picture_from_bytes(bytes);
  ASSERT_EQ(image.size(), QSize(3, 2));
  EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 255));
}

TEST(StoredPicture, DamagedBitmapsAreLeftToQtsReader) {
  ensure_app();
  const std::vector<std::uint8_t> whole = bitmap_24(3, 2, false);
  std::vector<std::uint8_t> far_pixels = whole;
  put32(far_pixels, 10, 0xFFFFFFF0);  // pixels said to lie past the end
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool unreadable;
  } cases[] = {
      {"no bytes", {}, true},
      {"a header and nothing else", {'B', 'M', 1, 2, 3}, true},
      {"the information header cut short", {whole.begin(), whole.begin() + 40}, true},
      {"the last row cut short", {whole.begin(), whole.end() - 1}, false},
      {"pixels past the end", far_pixels, false},
  };
  // What Qt's reader makes of them, as before the runtime read bitmaps itself:
  // nothing, or a picture of the stated size with what it could read.
  for (const auto& c : cases) {
    const QImage image = rt::picture_from_bytes(c.bytes);
    EXPECT_EQ(image.isNull(), c.unreadable) << c.what;
    const QImage by_qt = QImage::fromData(c.bytes.data(), static_cast<int>(c.bytes.size()), "BMP");
    EXPECT_EQ(image.size(), by_qt.size()) << c.what;
  }
}

// A few bytes whose header states a huge picture: Qt's reader would make an
// image of that size (and fill it with what it could read); the runtime gives
// none once it would take more than 64 MB.
TEST(StoredPicture, PicturesStatedLargerThanAnyWindowGiveNoImage) {
  ensure_app();
  const auto stated = [](int width, int height) {
    std::vector<std::uint8_t> b(54 + 64, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    info_header(b, 14, width, height, 16, 0);  // 16 bits: not the runtime's own kind
    return b;
  };
  const QImage fits = rt::picture_from_bytes(stated(4000, 4000));
  EXPECT_EQ(fits.size(), QSize(4000, 4000));
  EXPECT_TRUE(rt::picture_from_bytes(stated(4200, 4200)).isNull());
  EXPECT_TRUE(rt::picture_from_bytes(stated(16000, 100000)).isNull());
}

TEST(StoredPicture, PaletteIconsGiveTheirColoursWithTheMaskTransparent) {
  ensure_app();
  // The trainer's icon holds 8-bit images; the other depths share the code.
  for (const auto& [size, bits] : {std::pair{3, 8}, std::pair{50, 8}, std::pair{32, 4}, std::pair{9, 1}}) {
    const std::string name = std::to_string(size) + " pixels, " + std::to_string(bits) + " bits";
    const QImage image = rt::icon_from_bytes(palette_icon(size, bits));
    ASSERT_EQ(image.size(), QSize(size, size)) << name;
    EXPECT_TRUE(image.hasAlphaChannel()) << name;
    EXPECT_EQ(mismatch(image, [bits](int x, int y) { return icon_pixel(x, y, bits); }), "") << name;
  }
}

TEST(StoredPicture, DamagedIconsGiveNoImage) {
  ensure_app();
  const std::vector<std::uint8_t> whole = palette_icon(8, 8);
  std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {0, 0, 1, 0, 0, 0},                       // no images
      {whole.begin(), whole.end() - 1},         // the mask cut short
      {whole.begin(), whole.begin() + 30},      // the image header cut short
  };
  std::vector<std::uint8_t> far_image = whole;
  put32(far_image, 6 + 12, 0x7FFFFFF0);  // the image said to lie past the end
  damaged.push_back(far_image);
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    EXPECT_TRUE(rt::icon_from_bytes(damaged[i]).isNull()) << "case " << i;
  }
}

}  // namespace
}  // namespace host_test
