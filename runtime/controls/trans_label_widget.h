// SPDX-License-Identifier: GPL-3.0-or-later
// The transparent label: a caption drawn straight onto its container's
// background. It has no background of its own, so every repaint re-composes
// the container's background under it first and no trace of an old caption
// remains.
#pragma once

#include <cstdint>

#include <QWidget>

namespace rt::controls {

class TransLabelWidget : public QWidget {
 public:
  explicit TransLabelWidget(QWidget* parent = nullptr);

  QString caption() const { return caption_; }
  void set_caption(const QString& caption);

  // 0 none, 1 white shadow one pixel down-right, 2 embossed, 3 black shadow
  // two pixels down-right; clamped to 0..3.
  std::int32_t effect() const { return effect_; }
  void set_effect(std::int32_t effect);

  std::uint32_t text_colour() const { return text_colour_; }
  void set_text_colour(std::uint32_t windows_colour);

  // 0 left, 1 centred, 2 right; clamped.
  std::int32_t horizontal_alignment() const { return horizontal_; }
  void set_horizontal_alignment(std::int32_t alignment);

  // 0 top, 1 centred, 2 bottom for a single-line caption; clamped.
  std::int32_t vertical_alignment() const { return vertical_; }
  void set_vertical_alignment(std::int32_t alignment);

  bool wraps() const { return wraps_; }
  void set_wraps(bool wraps);

  void set_caption_font(const QFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  QString caption_;
  std::int32_t effect_ = 0;
  std::uint32_t text_colour_ = 0;
  std::int32_t horizontal_ = 0;
  std::int32_t vertical_ = 1;
  bool wraps_ = false;
};

}  // namespace rt::controls
