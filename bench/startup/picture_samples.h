// SPDX-License-Identifier: GPL-3.0-or-later
// The points of the start picture at which the benchmark watches a window's
// pixels, and the colours the picture has there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace startup_bench {

struct PixelSample {
  int x = 0;
  int y = 0;
  std::uint32_t rgb = 0;  // 0xRRGGBB, as a 24-bit X visual holds it
};

// Reads an uncompressed 24-bit BMP (40-byte information header, rows bottom-up
// or top-down, each padded to 4 bytes) and picks sample points on a grid across
// it. Points the start window covers with controls of its own (the close
// button, the launcher column, the credits line) are left out, and so are
// points whose colour a window could show before it has painted the picture
// (black, the toolkit's default grey, white). Throws std::runtime_error for
// any other kind of picture or when too few points remain.
std::vector<PixelSample> start_picture_samples(std::span<const std::uint8_t> bmp);

}  // namespace startup_bench
