// SPDX-License-Identifier: GPL-3.0-or-later
// The block codecs by name, for the block fuzzers and their seed generator.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/format/blocks/window_block.h"

namespace rt::format::fuzzing {

// Calls visit(name, parse, write) for every block codec, in a fixed order.
template <typename Visit>
void for_each_block_codec(Visit&& visit) {
  visit("window", parse_window_block, write_window_block);
  visit("edit_box", parse_edit_box_block, write_edit_box_block);
  visit("check_box", parse_check_box_block, write_check_box_block);
  visit("combo_box", parse_combo_box_block, write_combo_box_block);
  visit("timer", parse_timer_block, write_timer_block);
  visit("group_box", parse_group_box_block, write_group_box_block);
  visit("label", parse_label_block, write_label_block);
  visit("button", parse_button_block, write_button_block);
  visit("pic_btn", parse_pic_btn_block, write_pic_btn_block);
  visit("trans_label", parse_trans_label_block, write_trans_label_block);
  visit("super_btn", parse_super_btn_block, write_super_btn_block);
  visit("page_control", parse_page_control_block, write_page_control_block);
}

inline constexpr int kBlockCodecCount = 12;

}  // namespace rt::format::fuzzing
