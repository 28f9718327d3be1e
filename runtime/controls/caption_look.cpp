// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/caption_look.h"

#include <QMouseEvent>

#include "runtime/controls/look.h"
#include "runtime/host/window.h"

namespace rt::controls {

// Starts with the default GUI font. The background colour keeps its member default until the unit
// sets one.
CaptionedWidget::CaptionedWidget(QWidget* parent, std::uint32_t caption_colour)
    : QWidget(parent), caption_colour_(caption_colour) {
  setFont(default_gui_font());
}

void CaptionedWidget::set_caption(const QString& caption) {
  // Equal text returns before update(), so a caption that is written again unchanged schedules no
  // repaint.
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void CaptionedWidget::set_caption_colour(std::uint32_t colour) {
  // Same early return as set_caption: only a changed colour schedules a repaint.
  if (colour == caption_colour_) return;
  caption_colour_ = colour;
  update();
}

void CaptionedWidget::set_background_colour(std::uint32_t colour) {
  // Same early return: an unchanged background colour schedules no repaint.
  if (colour == background_colour_) return;
  background_colour_ = colour;
  update();
}

// Only a left press with on_drag set is accepted here, which stops it from reaching the parent.
// Any other press goes to QWidget's handler and so on to the container.
void CaptionedWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && on_drag) {
    on_drag(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

// Font first, then both colours, then the caption. Each setter repaints only when its value
// differs from what the widget holds.
CaptionedUnit::CaptionedUnit(const UnitCreation& creation, const UnitType& type, CaptionedWidget* widget,
                             int font_number, const StoredCaption& stored)
    : ControlUnit(creation, type, widget) {
  show_stored_font(font_number, stored.font);
  widget->set_caption_colour(stored.caption_colour);
  widget->set_background_colour(stored.background_colour);
  widget->set_caption(QString::fromStdString(stored.caption));
  // Hands the pointer's global position to the window's begin_drag as an x, y pair. The handler
  // captures this unit, so it is wrapped by while_alive.
  widget->on_drag = while_alive([this](QPoint at) { window().begin_drag({at.x(), at.y()}); });
}

// Reinterprets the property's integer as an unsigned Windows colour. With fills_background, the
// widget fills its background only when colour_from_windows yields a colour; otherwise the parent
// shows through. Every listed palette role then gets the colour.
PropertyRow palette_colour_row(int number, std::string name, std::vector<QPalette::ColorRole> roles,
                               bool fills_background) {
  return RowsOf<QWidget>::applied_number(
      number, std::move(name), [roles = std::move(roles), fills_background](QWidget& widget, std::int32_t value) {
        const auto colour = static_cast<std::uint32_t>(value);
        if (fills_background) widget.setAutoFillBackground(colour_from_windows(colour).has_value());
        for (QPalette::ColorRole role : roles) set_palette_colour(widget, role, colour);
      });
}

PropertyRow font_row(int number) {
  // The byte set is parsed by font_from_bytes, and the result is turned into a QFont with
  // font_from.
  return RowsOf<QWidget>::applied(number, "Font", type_code::kByteSet, [](QWidget& widget, const Value& value) {
    widget.setFont(font_from(font_from_bytes(value.as_byte_set().bytes())));
  });
}

// The rows come in a fixed order: caption, font, caption colour, background colour.
std::vector<PropertyRow> captioned_rows(int caption, int font, int caption_colour, int background_colour) {
  using W = CaptionedWidget;
  return {caption_row<W>(caption), font_row(font),
          colour_row<W>(caption_colour, "TextColor", &W::caption_colour, &W::set_caption_colour),
          colour_row<W>(background_colour, "BackColor", &W::background_colour, &W::set_background_colour)};
}

}  // namespace rt::controls
