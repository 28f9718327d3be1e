// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures and icons stored in window templates, made into images.
//
// The trainer stores its pictures as uncompressed 24-bit Windows bitmaps and
// its icon as a Windows icon file of palette images. These two kinds are read
// here directly: going through Qt's image readers would load and probe every
// installed image-format plugin at the first picture, which costs each start
// several milliseconds and the plugins' memory. Every other kind (other bit
// depths, compressed bitmaps, PNG icons, JPEG, ...) still goes to Qt's readers,
// which give no image for a picture of more than 64 MB (4096 x 4096 pixels).
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

namespace rt {

// A stored picture; empty bytes or bytes that are no picture give a null image.
QImage picture_from_bytes(std::span<const std::uint8_t> bytes);

// The first image of a stored icon file (as Qt's icon reader takes it), with
// the transparency of its mask; a null image when the bytes are no icon.
QImage icon_from_bytes(std::span<const std::uint8_t> bytes);

}  // namespace rt
