// SPDX-License-Identifier: GPL-3.0-or-later
// Turning checked window descriptions into the stored window-template segment.
#pragma once

#include <span>

#include "runtime/format/segment.h"
#include "ui/windows/description.h"

namespace ui::windows {

// The stored template of one window: handler names become routine offsets,
// the children lists are gathered from the parents (a page control's page by
// page, each page ended by 0) and every block is written in its stored form.
// Throws rt::format::FormatError for a handler name the table does not have or
// a text the stored form cannot hold; run check_window first for the full list.
rt::format::WindowTemplate to_template(const WindowDescription& window);

rt::format::Segment to_segment(std::span<const WindowDescription> windows);

// The type-specific block in its stored form.
std::vector<std::uint8_t> write_block(const Block& block);

}  // namespace ui::windows
