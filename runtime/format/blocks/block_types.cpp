// SPDX-License-Identifier: GPL-3.0-or-later
// The reading and writing functions by type name, as the control types and
// the tests call them; each is its registration's parse_block or write_block.
#include "runtime/format/blocks/block_types.h"

namespace rt::format {

using Bytes = std::span<const std::uint8_t>;

// Each parser runs its registration's fields over the bytes after the version. Empty bytes give
// the defaults as kRead, and a block cut short is kMalformed. With views, the byte fields refer
// into b.
BlockResult<WindowBlock> parse_window_block(Bytes b, Keep k) { return parse_block<WindowBlock>(b, k); }
BlockResult<EditBoxBlock> parse_edit_box_block(Bytes b, Keep k) { return parse_block<EditBoxBlock>(b, k); }
BlockResult<GroupBoxBlock> parse_group_box_block(Bytes b, Keep k) { return parse_block<GroupBoxBlock>(b, k); }
BlockResult<LabelBlock> parse_label_block(Bytes b, Keep k) { return parse_block<LabelBlock>(b, k); }
BlockResult<ButtonBlock> parse_button_block(Bytes b, Keep k) { return parse_block<ButtonBlock>(b, k); }
BlockResult<CheckBoxBlock> parse_check_box_block(Bytes b, Keep k) { return parse_block<CheckBoxBlock>(b, k); }
// Combo box items are counted in 16 bits, and 0xFFFF is followed by a 32-bit count.
BlockResult<ComboBoxBlock> parse_combo_box_block(Bytes b, Keep k) { return parse_block<ComboBoxBlock>(b, k); }
// The timer, like the group box, button, picture button and page control, has no highest version:
// any later version reads just the fields known here.
BlockResult<TimerBlock> parse_timer_block(Bytes b, Keep k) { return parse_block<TimerBlock>(b, k); }
BlockResult<PicBtnBlock> parse_pic_btn_block(Bytes b, Keep k) { return parse_block<PicBtnBlock>(b, k); }
BlockResult<TransLabelBlock> parse_trans_label_block(Bytes b, Keep k) { return parse_block<TransLabelBlock>(b, k); }
// The pages are read from a byte block of their own. Any bytes after them are passed over, and an
// empty block leaves them at their defaults.
BlockResult<PageControlBlock> parse_page_control_block(Bytes b, Keep k) { return parse_block<PageControlBlock>(b, k); }
BlockResult<SuperBtnBlock> parse_super_btn_block(Bytes b, Keep k) { return parse_block<SuperBtnBlock>(b, k); }

// Writers emit b.version first and then only the fields that version includes. A version-1 window
// block omits "shown in taskbar" and every later field.
std::vector<std::uint8_t> write_window_block(const WindowBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_edit_box_block(const EditBoxBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_group_box_block(const GroupBoxBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_label_block(const LabelBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_button_block(const ButtonBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_check_box_block(const CheckBoxBlock& b) { return write_block(b); }
// 70000 items are written as 0xFFFF and then 70000 in 32 bits, while 12 items take just a 16-bit
// 12.
std::vector<std::uint8_t> write_combo_box_block(const ComboBoxBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_timer_block(const TimerBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_pic_btn_block(const PicBtnBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_trans_label_block(const TransLabelBlock& b) { return write_block(b); }
// The page list is written to its own buffer and stored as a byte block after the tab font.
std::vector<std::uint8_t> write_page_control_block(const PageControlBlock& b) { return write_block(b); }
std::vector<std::uint8_t> write_super_btn_block(const SuperBtnBlock& b) { return write_block(b); }

}  // namespace rt::format
