// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/stored_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace rt {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kLargestSide = 16384;

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The fields of a BITMAPINFOHEADER this reader uses.
struct InfoHeader {
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top-down
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
};

std::optional<InfoHeader> info_header(std::span<const std::uint8_t> b, std::size_t at) {
  if (b.size() < at || b.size() - at < kInfoHeaderSize || u32(b, at) != kInfoHeaderSize) return std::nullopt;
  InfoHeader h;
  h.width = static_cast<std::int32_t>(u32(b, at + 4));
  h.height = static_cast<std::int32_t>(u32(b, at + 8));
  if (u16(b, at + 12) != 1) return std::nullopt;  // planes
  h.bits = u16(b, at + 14);
  h.compression = u32(b, at + 16);
  h.colours_used = u32(b, at + 32);
  return h;
}

std::size_t row_bytes(std::int32_t width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

bool fits(std::span<const std::uint8_t> b, std::size_t at, std::size_t length) {
  return at <= b.size() && length <= b.size() - at;
}

// An uncompressed 24-bit bitmap file as Qt's BMP reader gives it: opaque RGB32.
QImage read_plain_bitmap(std::span<const std::uint8_t> b) {
  if (b.size() < kFileHeaderSize || b[0] != 'B' || b[1] != 'M') return {};
  const std::optional<InfoHeader> h = info_header(b, kFileHeaderSize);
  if (!h || h->bits != 24 || h->compression != 0) return {};
  if (h->width <= 0 || h->width > kLargestSide || h->height == 0 || h->height < -kLargestSide ||
      h->height > kLargestSide) {
    return {};
  }
  const int width = h->width;
  const int height = std::abs(h->height);
  const std::size_t stride = row_bytes(width, 24);
  const std::size_t pixels_at = u32(b, 10);
  if (!fits(b, pixels_at, stride * static_cast<std::size_t>(height))) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    const int stored_row = h->height > 0 ? height - 1 - y : y;
    const std::uint8_t* in = b.data() + pixels_at + static_cast<std::size_t>(stored_row) * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Blue, green, red, read as one little-endian word with the next byte
    // masked off; the last pixel of a row may end the data, so it is read
    // byte by byte.
    int x = 0;
    for (; x + 1 < width; ++x, in += 3) {
      std::uint32_t word;
      std::memcpy(&word, in, sizeof word);
      out[x] = 0xFF000000u | (qFromLittleEndian(word) & 0x00FFFFFFu);
    }
    out[x] = qRgb(in[2], in[1], in[0]);
  }
  return image;
}

// The first image of an icon file when it is a bitmap of 1, 4 or 8 bits per
// pixel with its colour table and mask; the mask's set bits are transparent.
QImage read_palette_icon(std::span<const std::uint8_t> b) {
  constexpr std::size_t kDirectorySize = 6;
  constexpr std::size_t kEntrySize = 16;
  if (b.size() < kDirectorySize + kEntrySize || u16(b, 0) != 0 || u16(b, 2) != 1 || u16(b, 4) == 0) return {};
  const std::size_t image_at = u32(b, kDirectorySize + 12);
  const std::optional<InfoHeader> h = info_header(b, image_at);
  if (!h || h->compression != 0 || (h->bits != 1 && h->bits != 4 && h->bits != 8)) return {};
  // The stored height covers the colour bitmap and the mask below it.
  if (h->width <= 0 || h->width > 256 || h->height <= 0 || h->height % 2 != 0 || h->height / 2 > 256) return {};
  const int width = h->width;
  const int height = h->height / 2;
  const std::size_t palette_size = h->colours_used != 0 ? h->colours_used : (std::size_t{1} << h->bits);
  if (palette_size > (std::size_t{1} << h->bits)) return {};
  const std::size_t palette_at = image_at + kInfoHeaderSize;
  const std::size_t colour_stride = row_bytes(width, h->bits);
  const std::size_t mask_stride = row_bytes(width, 1);
  const std::size_t colours_at = palette_at + palette_size * 4;
  const std::size_t mask_at = colours_at + colour_stride * static_cast<std::size_t>(height);
  if (!fits(b, palette_at, palette_size * 4) || !fits(b, mask_at, mask_stride * static_cast<std::size_t>(height))) {
    return {};
  }
  QImage image(width, height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* colours = b.data() + colours_at + stored_row * colour_stride;
    const std::uint8_t* mask = b.data() + mask_at + stored_row * mask_stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int bit_at = x * h->bits;
      const unsigned index = (colours[bit_at / 8] >> (8 - h->bits - bit_at % 8)) & ((1u << h->bits) - 1);
      const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      if (transparent || index >= palette_size) {
        out[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      const std::uint8_t* entry = b.data() + palette_at + index * 4;
      out[x] = qRgb(entry[2], entry[1], entry[0]);
    }
  }
  return image;
}

// Qt's readers believe the size a picture's header states and make an image
// of that size before they read a pixel, up to 256 MB by default: a few
// damaged bytes could cost that much memory and a long decoding. No window or
// button needs more than a 4096 x 4096 picture.
constexpr int kLargestPictureMegabytes = 64;

QImage read_as(const QByteArray& data, const QByteArray& format) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, format);
  reader.setAllocationLimit(kLargestPictureMegabytes);
  return reader.read();
}

// The stated kind first, then whatever kind the bytes show.
QImage read_with_qt(std::span<const std::uint8_t> bytes, const char* first_format) {
  const QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<qsizetype>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF)));
  QImage image = read_as(data, first_format);
  return image.isNull() ? read_as(data, QByteArray()) : image;
}

}  // namespace

QImage picture_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  QImage image = read_plain_bitmap(bytes);
  return image.isNull() ? read_with_qt(bytes, "BMP") : image;
}

QImage icon_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  QImage image = read_palette_icon(bytes);
  return image.isNull() ? read_with_qt(bytes, "ICO") : image;
}

}  // namespace rt
