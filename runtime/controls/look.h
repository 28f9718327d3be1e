// SPDX-License-Identifier: GPL-3.0-or-later
// How stored looks become Qt looks: Windows colour values (0x00BBGGRR, with
// 0xFF000000 meaning "the system's default"), stored LOGFONTA font
// descriptions and the default interface font.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QColor>
#include <QFont>

#include "runtime/format/blocks/log_font.h"

class QWidget;

namespace rt::controls {

inline constexpr std::uint32_t kSystemDefaultColour = 0xFF000000;

// The colour a stored value stands for; nothing for the system default (any
// value with a non-zero top byte).
std::optional<QColor> colour_from_windows(std::uint32_t value);
std::uint32_t windows_from_colour(const QColor& colour);

// The family that draws Chinese on this system. Named explicitly so that Qt
// never falls back to a face without the characters (empty boxes).
inline constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";

// The system's default interface font: 12-pixel characters, Chinese-capable.
QFont default_gui_font();

// A stored font. A Chinese face name (such as the Song face) maps to the
// Chinese family; a Latin face name is kept with the Chinese family as its
// fallback. No font gives the default interface font.
QFont font_from(const std::optional<format::LogFont>& stored);

// Fonts as byte-set property values: the 60-byte LOGFONTA, or empty for none.
// Bytes that are no font description read as none.
std::vector<std::uint8_t> font_bytes(const std::optional<format::LogFont>& stored);
std::optional<format::LogFont> font_from_bytes(std::span<const std::uint8_t> bytes);

// Sets the palette role of a widget (and its disabled variant stays the
// style's greyed colour) when the stored colour is not the system default.
void set_palette_colour(QWidget& widget, int role, std::uint32_t windows_colour);

}  // namespace rt::controls
