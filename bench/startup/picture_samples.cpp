// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/startup/picture_samples.h"

#include <cstdlib>
#include <stdexcept>

namespace startup_bench {
namespace {

std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 4 > bytes.size()) throw std::runtime_error("the picture is cut short");
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 2 > bytes.size()) throw std::runtime_error("the picture is cut short");
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

struct Area {
  int left, top, width, height;
  bool holds(int x, int y) const { return x >= left && x < left + width && y >= top && y < top + height; }
};

// The start window's own controls lie over the picture here (with a margin of
// a few pixels); the window is one column narrower than the picture.
constexpr Area kCovered[] = {
    {605, 0, 40, 32},     // the close button "X"
    {437, 291, 131, 121}, // the four launcher picture buttons
    {410, 426, 172, 36},  // the credits line
};

bool covered(int x, int y, int window_width) {
  if (x >= window_width) return true;
  for (const Area& area : kCovered) {
    if (area.holds(x, y)) return true;
  }
  return false;
}

// Colours a window shows before its picture: X's black, Qt's window grey, white.
bool could_be_unpainted(std::uint32_t rgb) { return rgb == 0x000000 || rgb == 0xEFEFEF || rgb == 0xFFFFFF; }

}  // namespace

std::vector<PixelSample> start_picture_samples(std::span<const std::uint8_t> bmp) {
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') throw std::runtime_error("the picture is no BMP");
  const std::uint32_t pixels_at = u32(bmp, 10);
  const std::uint32_t header_size = u32(bmp, 14);
  const auto width = static_cast<std::int32_t>(u32(bmp, 18));
  const auto signed_height = static_cast<std::int32_t>(u32(bmp, 22));
  const std::uint16_t bits = u16(bmp, 28);
  const std::uint32_t compression = u32(bmp, 30);
  if (header_size != 40 || bits != 24 || compression != 0 || width <= 0 || signed_height == 0) {
    throw std::runtime_error("the picture is no uncompressed 24-bit BMP");
  }
  const int height = std::abs(signed_height);
  const std::size_t row_bytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const auto pixel = [&](int x, int y) {
    const int stored_row = signed_height > 0 ? height - 1 - y : y;
    const std::size_t at = pixels_at + static_cast<std::size_t>(stored_row) * row_bytes + static_cast<std::size_t>(x) * 3;
    if (at + 3 > bmp.size()) throw std::runtime_error("the picture is cut short");
    return static_cast<std::uint32_t>(bmp[at + 2]) << 16 | static_cast<std::uint32_t>(bmp[at + 1]) << 8 | bmp[at];
  };

  // The start window shows all but the picture's last column.
  const int window_width = width - 1;
  constexpr int kColumns = 7;
  constexpr int kRows = 5;
  std::vector<PixelSample> samples;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int x = (2 * column + 1) * window_width / (2 * kColumns);
      const int y = (2 * row + 1) * height / (2 * kRows);
      if (covered(x, y, window_width)) continue;
      const std::uint32_t rgb = pixel(x, y);
      if (could_be_unpainted(rgb)) continue;
      samples.push_back({x, y, rgb});
    }
  }
  if (samples.size() < 8) throw std::runtime_error("too few sample points on the picture");
  return samples;
}

}  // namespace startup_bench
