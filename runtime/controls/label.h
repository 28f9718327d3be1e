// SPDX-License-Identifier: GPL-3.0-or-later
// The Label unit (标签): a caption on its own background colour. A press on
// it drags the window. Its event 0 is the feedback event: the private message
// 0x8075 raises it with the message's two values (this is how hot keys reach
// the program) and answers with the handler's result, or 0.
#pragma once

#include <cstdint>

#include "runtime/controls/caption_look.h"
#include "runtime/host/unit_type.h"
#include "runtime/unit_types.h"

namespace rt::controls {

inline constexpr std::uint32_t kLabelCode = unit_type_code::kLabel;
inline constexpr std::uint32_t kFeedbackMessage = unit_message::kLabelFeedback;

class LabelWidget : public CaptionedWidget {
 public:
  explicit LabelWidget(QWidget* parent = nullptr) : CaptionedWidget(parent, 0) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

const UnitType& label_type();

}  // namespace rt::controls
