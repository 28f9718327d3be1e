// SPDX-License-Identifier: GPL-3.0-or-later
// The window-template segment of the trainer's four windows, built from the
// window descriptions at build time and embedded in the program.
#pragma once

#include <cstdint>
#include <span>

namespace ui {

std::span<const std::uint8_t> window_template_segment();

}  // namespace ui
