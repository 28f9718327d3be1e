// SPDX-License-Identifier: GPL-3.0-or-later
// The super button: a flat button with a face and caption colour for each of
// its states (normal, pointer over, pressed), a clip played when the pointer
// enters it and one played when it is clicked, and an optional toggle mode in
// which each click flips it between pressed and released.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include <QAbstractButton>

namespace rt::controls {

class SuperBtnWidget : public QAbstractButton {
 public:
  enum State { kNormal = 0, kHover = 1, kPressed = 2 };
  struct Colours {
    std::uint32_t caption;
    std::uint32_t face;
  };

  explicit SuperBtnWidget(QWidget* parent = nullptr);

  void set_colours(State state, Colours colours);
  Colours colours(State state) const { return colours_[state]; }

  void set_enter_clip(std::span<const std::uint8_t> clip) { enter_clip_.assign(clip.begin(), clip.end()); }
  void set_click_clip(std::span<const std::uint8_t> clip) { click_clip_.assign(clip.begin(), clip.end()); }

  bool is_toggle() const { return toggle_; }
  void set_toggle(bool toggle) { toggle_ = toggle; }
  bool is_toggled_down() const { return toggled_down_; }
  void set_toggled_down(bool down);

  bool is_hovered() const { return hover_; }
  // The state whose colours are drawn now.
  State drawn_state() const;

  // Called after a click, once the click clip has started.
  std::function<void()> on_click;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void enter_hover(Qt::MouseButtons held);
  void clicked_by_user();

  std::array<Colours, 3> colours_{};
  std::vector<std::uint8_t> enter_clip_;
  std::vector<std::uint8_t> click_clip_;
  bool toggle_ = false;
  bool toggled_down_ = false;
  bool hover_ = false;
};

}  // namespace rt::controls
