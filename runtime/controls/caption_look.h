// SPDX-License-Identifier: GPL-3.0-or-later
// What the captioned control types share: a caption, its colour and a
// background colour (Windows values, see look.h), a font, and for the
// controls the runtime draws itself (Label, GroupBox) a press that drags the
// window. The rows here describe those properties for any type that has them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/property_rows.h"
#include "runtime/format/blocks/log_font.h"

namespace rt::controls {

// A control the runtime draws: its caption on its own background colour.
// Setting what it already shows repaints nothing (the status line sets its
// caption and colour ten times a second, mostly to the same values).
class CaptionedWidget : public QWidget {
 public:
  QString caption() const { return caption_; }
  void set_caption(const QString& caption);
  std::uint32_t caption_colour() const { return caption_colour_; }
  void set_caption_colour(std::uint32_t colour);
  std::uint32_t background_colour() const { return background_colour_; }
  void set_background_colour(std::uint32_t colour);

  // Asked to drag the window on a left-button press (at the pointer's global
  // position); without it the press goes on to the container.
  std::function<void(QPoint)> on_drag;

 protected:
  CaptionedWidget(QWidget* parent, std::uint32_t caption_colour);
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString caption_;
  std::uint32_t caption_colour_;
  std::uint32_t background_colour_ = 0xFF000000;
};

// What a captioned control starts with, from its stored block.
struct StoredCaption {
  std::string caption;
  std::optional<format::LogFont> font;
  std::uint32_t caption_colour;
  std::uint32_t background_colour;
};

// The unit of a control drawn as a CaptionedWidget. Its caption, colours and
// font come from the stored block; a press on it drags the window when the
// window lets itself be dragged anywhere.
class CaptionedUnit : public ControlUnit {
 protected:
  CaptionedUnit(const UnitCreation& creation, const UnitType& type, CaptionedWidget* widget, int font_number,
                const StoredCaption& stored);
};

// The text a control shows: a drawn caption, or a button's text.
template <typename W>
PropertyRow caption_row(int number) {
  return RowsOf<W>::live(
      number, "Caption", type_code::kText,
      [](const W& w) {
        if constexpr (std::is_base_of_v<QAbstractButton, W>) {
          return Value::text(w.text().toStdString());
        } else {
          return Value::text(w.caption().toStdString());
        }
      },
      [](W& w, const Value& value) {
        const QString caption = QString::fromStdString(value.as_text());
        if constexpr (std::is_base_of_v<QAbstractButton, W>) {
          w.setText(caption);
        } else {
          w.set_caption(caption);
        }
      });
}

// A colour the widget holds itself.
template <typename W>
PropertyRow colour_row(int number, std::string name, std::uint32_t (W::*get)() const, void (W::*set)(std::uint32_t)) {
  return RowsOf<W>::live(
      number, std::move(name), type_code::kInt,
      [get](const W& w) { return Value::integer(static_cast<std::int32_t>((w.*get)())); },
      [set](W& w, const Value& value) { (w.*set)(static_cast<std::uint32_t>(value.as_int())); });
}

// A colour shown through palette roles of a toolkit widget, kept by the unit.
// A background colour may also fill the widget's background (none for the
// system's default colour).
PropertyRow palette_colour_row(int number, std::string name, std::vector<QPalette::ColorRole> roles,
                               bool fills_background = false);

// A stored font description (a byte set): applied to the widget, kept as set.
PropertyRow font_row(int number);

// A font the unit holds as its stored description (U::held_font, hold_font):
// it reads as the description's bytes (empty for none), and bytes that are no
// font description set none, the default font.
template <typename U>
PropertyRow held_font_row(int number, std::string name) {
  return RowsOf<U>::live(
      number, std::move(name), type_code::kByteSet, [](const U& u) { return bytes_value(font_bytes(u.held_font())); },
      [](U& u, const Value& v) { u.hold_font(font_from_bytes(v.as_byte_set().bytes())); });
}

// The caption, font, caption colour ("TextColor") and background colour
// ("BackColor") of a control drawn as a CaptionedWidget.
std::vector<PropertyRow> captioned_rows(int caption, int font, int caption_colour, int background_colour);

}  // namespace rt::controls
