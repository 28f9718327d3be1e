// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/look.h"

#include <algorithm>

#include <QPalette>
#include <QStyle>
#include <QString>
#include <QWidget>

namespace rt::controls {

// A Windows colour keeps red in the low byte, then green, then blue; 0x0000FF00 is pure green. A
// value with any bit set in its top byte gives no colour, and callers then fall back to a palette
// colour.
std::optional<QColor> colour_from_windows(std::uint32_t value) {
  if ((value & 0xFF000000u) != 0) return std::nullopt;
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// The inverse of colour_from_windows. An invalid colour maps to kSystemDefaultColour, and the
// colour's alpha is dropped.
std::uint32_t windows_from_colour(const QColor& colour) {
  if (!colour.isValid()) return kSystemDefaultColour;
  return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// Pixel size 12 at normal weight, in kChineseFamily. Every font made by font_from starts from
// this.
QFont default_gui_font() {
  QFont font;
  font.setFamilies({QString::fromLatin1(kChineseFamily)});
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  return font;
}

QFont font_from(const std::optional<format::LogFont>& stored) {
  QFont font = default_gui_font();
  if (!stored) return font;
  const format::LogFont& f = *stored;
  // A negative height is the character height; a positive one the cell
  // height, of which the character takes about four fifths.
  if (f.height < 0) {
    // Height -16 gives 16 pixels, and height 20 gives 20*4/5 = 16. Both results are clamped to
    // 1..500, so height 1 becomes 1 rather than 0, and height 0 keeps the default 12.
    font.setPixelSize(std::clamp(-static_cast<std::int64_t>(f.height), std::int64_t{1}, std::int64_t{500}));
  } else if (f.height > 0) {
    // Widened first: four times a large stored height does not fit an int.
    font.setPixelSize(static_cast<int>(
        std::clamp(static_cast<std::int64_t>(f.height) * 4 / 5, std::int64_t{1}, std::int64_t{500})));
  }
  // Weight 0 keeps the default weight. Any other positive weight is clamped to 100..900 before the
  // cast.
  if (f.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight, 100, 900)));
  font.setItalic(f.italic != 0);
  font.setUnderline(f.underline != 0);
  font.setStrikeOut(f.strike_out != 0);
  // A face name with any byte of 0x80 or above is not used as a family, and only kChineseFamily
  // applies. A plain name comes first, with kChineseFamily behind it as the fallback.
  bool latin = true;
  for (char c : f.face_name) {
    if (static_cast<unsigned char>(c) >= 0x80) latin = false;
  }
  QStringList families;
  if (!f.face_name.empty() && latin) families << QString::fromStdString(f.face_name);
  families << QString::fromLatin1(kChineseFamily);
  font.setFamilies(families);
  return font;
}

// Gives no bytes when there is no font or writing fails. The property then keeps an empty byte
// set.
std::vector<std::uint8_t> font_bytes(const std::optional<format::LogFont>& stored) {
  if (!stored) return {};
  try {
    format::ByteWriter writer;
    format::write_log_font(writer, *stored, "font");
    return writer.take();
  } catch (const format::FormatError&) {
    return {};
  }
}

// Reads only the first kLogFontSize bytes, so any trailing bytes are ignored. Shorter input or a
// read error gives no font.
std::optional<format::LogFont> font_from_bytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < format::kLogFontSize) return std::nullopt;
  try {
    format::ByteReader reader(bytes.first(format::kLogFontSize));
    return format::read_log_font(reader, "font");
  } catch (const format::FormatError&) {
    return std::nullopt;
  }
}

// Sets the Active and Inactive groups only and leaves Disabled as it was. A colour with a top-byte
// bit set puts back the style's standard colour for the role instead.
void set_palette_colour(QWidget& widget, int role, std::uint32_t windows_colour) {
  QPalette palette = widget.palette();
  const auto role_ = static_cast<QPalette::ColorRole>(role);
  if (auto colour = colour_from_windows(windows_colour)) {
    palette.setColor(QPalette::Active, role_, *colour);
    palette.setColor(QPalette::Inactive, role_, *colour);
  } else {
    const QPalette standard = widget.style() ? widget.style()->standardPalette() : QPalette();
    palette.setColor(QPalette::Active, role_, standard.color(QPalette::Active, role_));
    palette.setColor(QPalette::Inactive, role_, standard.color(QPalette::Inactive, role_));
  }
  widget.setPalette(palette);
}

}  // namespace rt::controls
