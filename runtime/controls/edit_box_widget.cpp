// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/edit_box_widget.h"

#include <algorithm>
#include <limits>

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "runtime/api.h"

namespace rt::controls {

namespace {

// The longest text a box takes when no limit is stored.
constexpr int kPlatformLimit = 32767;

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

struct Range {
  std::int64_t low;
  std::int64_t high;
};

std::optional<Range> number_range(std::int32_t style) {
  switch (static_cast<InputStyle>(style)) {
    case InputStyle::kByte:
      return Range{0, 255};
    case InputStyle::kShort:
      return Range{-32768, 32767};
    case InputStyle::kInteger:
      return Range{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    default:
      return std::nullopt;
  }
}

}  // namespace

bool input_style_accepts(std::int32_t style, char32_t c) {
  if (c < 32 || (c >= 0x7F && c < 0xA0)) return true;
  switch (static_cast<InputStyle>(style)) {
    case InputStyle::kIntegerText:
    case InputStyle::kShort:
    case InputStyle::kInteger:
    case InputStyle::kLong:
      return c == U'-' || is_digit(c);
    case InputStyle::kDecimalText:
    case InputStyle::kSingle:
    case InputStyle::kDouble:
      return c == U'-' || c == U'.' || is_digit(c);
    case InputStyle::kByte:
      return is_digit(c);
    default:
      return true;
  }
}

std::optional<QString> normalised_number_text(std::int32_t style, const QString& text) {
  const auto range = number_range(style);
  if (!range) return std::nullopt;
  if (text.isEmpty()) return text;
  const std::int64_t read = rt::to_integer(Value::text(text.toStdString()));
  return QString::number(std::clamp(read, range->low, range->high));
}

EditBoxWidget::EditBoxWidget(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kPlatformLimit);
  // A box holding a text longer than its limit (set by the program) goes back
  // to its limit as soon as the user has shortened the text below it.
  // textEdited comes only from the user's edits, never from setText.
  connect(this, &QLineEdit::textEdited, this, [this] { shrink_limit_back(); });
}

void EditBoxWidget::set_input_style(std::int32_t style) {
  style_ = style;
  setEchoMode(style == static_cast<std::int32_t>(InputStyle::kPassword) ? QLineEdit::Password
                                                                         : QLineEdit::Normal);
  setReadOnly(style == static_cast<std::int32_t>(InputStyle::kReadOnly));
}

int EditBoxWidget::effective_limit() const { return limit_ > 0 ? limit_ : kPlatformLimit; }

void EditBoxWidget::set_length_limit(std::int32_t limit) {
  limit_ = std::max<std::int32_t>(limit, 0);
  // Lowering QLineEdit's limit would cut the present text; a stored text stays whole.
  const int cursor = cursorPosition();
  setMaxLength(std::max(effective_limit(), static_cast<int>(text().size())));
  setCursorPosition(cursor);
}

void EditBoxWidget::set_content(const QString& content) {
  setMaxLength(std::max(effective_limit(), static_cast<int>(content.size())));
  setText(content);
}

void EditBoxWidget::shrink_limit_back() {
  if (maxLength() <= effective_limit()) return;
  const int cursor = cursorPosition();
  setMaxLength(std::max(effective_limit(), static_cast<int>(text().size())));
  setCursorPosition(cursor);
}

void EditBoxWidget::keyPressEvent(QKeyEvent* event) {
  // Shortcuts (paste, copy, select all) carry Ctrl and are not typing.
  const bool shortcut = (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
  if (!shortcut) {
    const QString typed = event->text();
    for (char32_t c : typed.toUcs4()) {
      if (!input_style_accepts(style_, c)) {
        event->accept();  // dropped without a sound
        return;
      }
    }
  }
  QLineEdit::keyPressEvent(event);
}

void EditBoxWidget::inputMethodEvent(QInputMethodEvent* event) {
  // Characters composed through an input method are typed characters too.
  const QString committed = event->commitString();
  QString kept;
  for (char32_t c : committed.toUcs4()) {
    if (input_style_accepts(style_, c)) kept += QString::fromUcs4(&c, 1);
  }
  if (kept != committed) {
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void EditBoxWidget::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const auto normalised = normalised_number_text(style_, text());
  if (!normalised || *normalised == text()) return;
  const int cursor = cursorPosition();
  set_content(*normalised);
  setCursorPosition(std::min(cursor, static_cast<int>(normalised->size())));
}

}  // namespace rt::controls
