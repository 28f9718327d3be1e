// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui_templates/stored_windows.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "ui/handlers/handler_names.h"
#include "ui/windows/window_template_segment.h"

namespace ui_test {

using rt::format::ControlRecord;
using rt::format::WindowTemplate;

// A function-local static: the embedded segment is parsed on the first call only, and every
// reference the lookups below return points into this one object.
const rt::format::Segment& stored_segment() {
  static const rt::format::Segment segment = rt::format::read_segment(ui::window_template_segment());
  return segment;
}

// A linear search by window id, returning the first match.
const WindowTemplate& stored_window(std::uint32_t window_id) {
  for (const auto& window : stored_segment().windows) {
    if (window.window_id == window_id) return window;
  }
  // `ADD_FAILURE` records the failure, then the throw ends the current test, since there is no
  // window to return a reference to.
  ADD_FAILURE() << "no window " << std::hex << window_id;
  throw std::runtime_error("missing window");
}

// A linear search by name. With duplicate names, the first record in stored order wins.
const ControlRecord& record_named(const WindowTemplate& window, std::string_view name) {
  for (const auto& record : window.records) {
    if (record.name == name) return record;
  }
  ADD_FAILURE() << "no control named " << name;
  throw std::runtime_error("missing control");
}

// The same search, by id instead of name.
const ControlRecord& record_with_id(const WindowTemplate& window, std::uint32_t id) {
  for (const auto& record : window.records) {
    if (record.id == id) return record;
  }
  ADD_FAILURE() << "no control with id 0x" << std::hex << id;
  throw std::runtime_error("missing control");
}

namespace {

// A failed parse is reported as a non-fatal failure, but the caption field of the returned block
// is still handed back.
template <typename Result>
std::optional<std::string> caption_from(const Result& result) {
  EXPECT_TRUE(result.ok()) << result.problem;
  return result.block.caption;
}

}  // namespace

std::optional<std::string> caption_of(const ControlRecord& record) {
  namespace f = rt::format;
  // Unit types without a case here, such as combo boxes, timers, picture buttons and windows,
  // yield nothing. Rows with a nullptr caption rely on this.
  switch (record.unit_type) {
    case kTransLabel: return caption_from(f::parse_trans_label_block(record.type_block));
    case kSuperBtn: return caption_from(f::parse_super_btn_block(record.type_block));
    case kCheckBox: return caption_from(f::parse_check_box_block(record.type_block));
    case kLabel: return caption_from(f::parse_label_block(record.type_block));
    case kButton: return caption_from(f::parse_button_block(record.type_block));
    case kGroupBox: return caption_from(f::parse_group_box_block(record.type_block));
    // For edit boxes, the content field stands in for a caption.
    case kEditBox: {
      const auto result = f::parse_edit_box_block(record.type_block);
      EXPECT_TRUE(result.ok()) << result.problem;
      return result.block.content;
    }
    default: return std::nullopt;
  }
}

Bindings bindings_of(const ControlRecord& record) {
  Bindings out;
  for (const auto& binding : record.events) {
    // Each routine offset is turned back into its handler name. An unknown offset becomes "<offset
    // N>", so a comparison fails with the raw offset shown.
    const auto name = ui::handlers::name_at(binding.routine_offset);
    out.emplace_back(binding.event,
                     name ? std::string(*name) : "<offset " + std::to_string(binding.routine_offset) + ">");
  }
  return out;
}

void expect_control(const WindowTemplate& window, const ControlRow& row) {
  SCOPED_TRACE(row.name);
  const ControlRecord& record = record_named(window, row.name);
  EXPECT_EQ(record.unit_type, row.type);
  // Timers are the only type whose geometry is not compared.
  if (row.type != kTimer) {
    EXPECT_EQ(record.left, row.left);
    EXPECT_EQ(record.top, row.top);
    EXPECT_EQ(record.width, row.width);
    EXPECT_EQ(record.height, row.height);
  }
  const auto caption = caption_of(record);
  if (row.caption == nullptr) {
    EXPECT_FALSE(caption.has_value());
  } else {
    EXPECT_EQ(caption.value_or("<none>"), row.caption);
  }
  EXPECT_EQ(record.parent, row.parent);
  EXPECT_EQ(record.flags, row.flags);
  EXPECT_EQ(record.pointer, row.pointer);
  EXPECT_EQ(bindings_of(record), row.events);
  // Every control checked must have an empty tag and an empty comment.
  EXPECT_TRUE(record.tag.empty());
  EXPECT_TRUE(record.comment.empty());
}

}  // namespace ui_test
