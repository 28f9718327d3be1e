// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/to_segment.h"

#include "ui/handlers/handler_names.h"

namespace ui::windows {

namespace {

// For a PageControl, each page from 1 to the page count lists its direct children in description
// order followed by a 0; the member selector, with 33 controls on each of its ten pages, gets 10
// times 34 entries. A GroupBox lists its children with no terminator, and any other block has no
// list. Controls whose page lies outside the range are left out.
std::vector<std::uint32_t> children_of(const WindowDescription& window, const ControlDescription& container) {
  std::vector<std::uint32_t> children;
  if (const auto* pages = std::get_if<PageControlBlock>(&container.block)) {
    for (int page = 1; page <= static_cast<int>(pages->pages.size()); ++page) {
      for (const auto& control : window.controls) {
        if (control.parent == container.id && control.page == page) children.push_back(control.id);
      }
      children.push_back(0);  // ends the page's list, even an empty one
    }
  } else if (std::holds_alternative<GroupBoxBlock>(container.block)) {
    for (const auto& control : window.controls) {
      if (control.parent == container.id) children.push_back(control.id);
    }
  }
  return children;
}

}  // namespace

std::vector<std::uint8_t> write_block(const Block& block) {
  // std::visit picks the rt::format::write_block overload for the alternative held, so every Block
  // type needs one or this does not compile.
  return std::visit([](const auto& b) { return rt::format::write_block(b); }, block);
}

rt::format::WindowTemplate to_template(const WindowDescription& window) {
  rt::format::WindowTemplate stored;
  stored.window_id = window.window_id;
  stored.reserved = window.reserved;
  stored.class_value = window.class_value;
  // Records keep the description order, so the window unit stays first and each checked parent
  // stays before its children.
  for (const auto& control : window.controls) {
    rt::format::ControlRecord record;
    record.id = control.id;
    record.unit_type = unit_type_of(control.block);
    record.name = control.name;
    record.left = control.place.left;
    record.top = control.place.top;
    record.width = control.place.width;
    record.height = control.place.height;
    record.parent = control.parent;
    record.children = children_of(window, control);
    record.pointer = control.pointer;
    record.flags = control.flags;
    for (const auto& binding : control.events) {
      const auto offset = handlers::routine_offset(binding.handler);
      // The first unknown handler aborts the whole template; check_window lists every one instead.
      if (!offset) throw rt::format::FormatError{"unknown handler '" + binding.handler + "'"};
      record.events.push_back({binding.event, *offset});
    }
    record.type_block = write_block(control.block);
    stored.records.push_back(std::move(record));
  }
  return stored;
}

rt::format::Segment to_segment(std::span<const WindowDescription> windows) {
  rt::format::Segment segment;
  // The templates keep the order of the windows given.
  for (const auto& window : windows) segment.windows.push_back(to_template(window));
  return segment;
}

}  // namespace ui::windows
