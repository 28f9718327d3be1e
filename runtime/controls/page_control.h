// SPDX-License-Identifier: GPL-3.0-or-later
// The PageControl unit (高级选择夹): a PageControlWidget with its stored pages.
// Its child list names each page's controls, page by page, each page's list
// ended by a 0; container_for gives the page that lists a child.
#pragma once

#include "runtime/host/unit_type.h"
#include "runtime/unit_type_codes.h"

namespace rt::controls {

inline constexpr std::uint32_t kPageControlCode = unit_type_code::kPageControl;

namespace page_control_property {
inline constexpr int kTabsAtBottom = 8;
inline constexpr int kCurrentPage = 10;
inline constexpr int kTabFont = 12;
inline constexpr int kPageCount = 13;
inline constexpr int kPageCaptions = 14;  // one caption per line
}  // namespace page_control_property

const UnitType& page_control_type();

}  // namespace rt::controls
