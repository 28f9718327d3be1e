// SPDX-License-Identifier: GPL-3.0-or-later
// The edit box: a one-line text box with an input style that filters typed
// characters, a length limit for typing and pasting, and, for the number
// styles, a clean-up of its text when it loses the focus.
#pragma once

#include <cstdint>
#include <optional>

#include <QLineEdit>

namespace rt::controls {

// Input styles as stored; 5, 6 and 7 are the byte, short and integer numbers.
enum class InputStyle : std::int32_t {
  kNormal = 0,
  kReadOnly = 1,
  kPassword = 2,
  kIntegerText = 3,
  kDecimalText = 4,
  kByte = 5,
  kShort = 6,
  kInteger = 7,
  kLong = 8,
  kSingle = 9,
  kDouble = 10,
  kDateTime = 11,
};

// Whether a typed character passes the style's filter. Control characters
// (codes below 32, DEL and the codes 0x80 to 0x9F) always pass: they come with
// keys that edit (Backspace, Delete, Enter), which are never typed text.
bool input_style_accepts(std::int32_t style, char32_t character);

// The text a number box shows after losing the focus, or nothing for styles
// without a range. The leading number of `text` (0 when it has none) is
// clamped to the style's range and shown, 0 as "0": a box that shows nothing
// holds no number. An empty box stays empty.
std::optional<QString> normalised_number_text(std::int32_t style, const QString& text);

class EditBoxWidget : public QLineEdit {
 public:
  explicit EditBoxWidget(QWidget* parent = nullptr);

  std::int32_t input_style() const { return style_; }
  void set_input_style(std::int32_t style);

  // The stored maximum length: a negative value counts as 0, which means the
  // platform's default limit.
  std::int32_t length_limit() const { return limit_; }
  void set_length_limit(std::int32_t limit);

  // Text from the program: neither filtered nor cut to the limit.
  void set_content(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int effective_limit() const;
  void shrink_limit_back();

  std::int32_t style_ = 0;
  std::int32_t limit_ = 0;
};

}  // namespace rt::controls
