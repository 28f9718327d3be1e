// SPDX-License-Identifier: GPL-3.0-or-later
// The PageControl unit (高级选择夹): a PageControlWidget with its stored pages.
// Its child list names each page's controls, page by page, each page's list
// ended by a 0; container_for gives the page that lists a child.
#pragma once

#include "runtime/host/unit_type.h"

namespace rt::controls {

const UnitType& page_control_type();

}  // namespace rt::controls
