// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/control_types.h"

#include "runtime/controls/button.h"
#include "runtime/controls/check_box.h"
#include "runtime/controls/combo_box.h"
#include "runtime/controls/edit_box.h"
#include "runtime/controls/group_box.h"
#include "runtime/controls/label.h"
#include "runtime/controls/page_control.h"
#include "runtime/controls/pic_btn.h"
#include "runtime/controls/super_btn.h"
#include "runtime/controls/timer.h"
#include "runtime/controls/trans_label.h"

namespace rt {

// Each call builds a fresh list by copying each type's description. The order here is the order
// the types take within library 1, and that order carries over to their codes as the program lists
// them.
std::vector<UnitType> library1_types() {
  using namespace controls;
  return {edit_box_type(), group_box_type(), label_type(),  button_type(),
          check_box_type(), combo_box_type(), timer_type(), pic_btn_type()};
}

// Each of the other three libraries has a single control type, returned as a one-element list.
std::vector<UnitType> library2_types() { return {controls::trans_label_type()}; }
std::vector<UnitType> library3_types() { return {controls::page_control_type()}; }
std::vector<UnitType> library4_types() { return {controls::super_btn_type()}; }

}  // namespace rt
