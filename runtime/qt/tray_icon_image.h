// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a tray icon from the bytes of an icon file, decoded by Qt's
// own image readers. Every image the file holds goes into the icon, so the
// tray host can pick the size it shows.
#pragma once

#include <QIcon>

#include <cstdint>
#include <span>

namespace rt::tray {

// Reads the bytes as an icon file; when that gives no image, reads them again
// as the other image kind of the same file format (a cursor file). Empty or
// unreadable bytes give a null icon.
QIcon icon_from_bytes(std::span<const std::uint8_t> bytes);

}  // namespace rt::tray
