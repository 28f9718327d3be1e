// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/window_template_segment.h"

// The segment file is written by the build tool and carried as constant bytes
// (trainer_embed_files in this folder's CMakeLists.txt).
extern "C" const std::uint8_t trainer_window_templates[];
extern "C" const std::uint8_t trainer_window_templates_end[];

namespace ui {

std::span<const std::uint8_t> window_template_segment() {
  return {trainer_window_templates, trainer_window_templates_end};
}

}  // namespace ui
