// SPDX-License-Identifier: GPL-3.0-or-later
// Every unit type's stored block, registered once: the unit type code that
// stores it, the type's names, the highest version it reads (none: a later
// version is read for the fields known here) and its fields in stored order,
// after the 32-bit version that starts every block. Reading, writing, the
// texts of a block, the list of types and the variant that holds a block of
// any type all come from these registrations (block_fields.h says how a field
// of each C++ type is stored).
//
// Adding a block type: its code in runtime/unit_types.h, its struct with
// the stored defaults in a header of its own, a registration below and its
// name in AllBlockTypes. The window descriptions, their checks, the segment
// writer and the block fuzzers then know it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "runtime/format/blocks/block_fields.h"
#include "runtime/format/blocks/block_result.h"
#include "runtime/format/blocks/check_box_block.h"
#include "runtime/format/blocks/combo_box_block.h"
#include "runtime/format/blocks/edit_box_block.h"
#include "runtime/format/blocks/label_block.h"
#include "runtime/format/blocks/page_control_block.h"
#include "runtime/format/blocks/simple_blocks.h"
#include "runtime/format/blocks/super_btn_block.h"
#include "runtime/format/blocks/window_block.h"
#include "runtime/unit_types.h"

namespace rt::format {

struct BlockNames {
  std::uint32_t code;   // the unit type code of the control records holding it
  const char* chinese;  // "编辑框"
  const char* english;  // "EditBox"
};

template <class Block>
struct BlockType;

// The data source and column that version 2 of several types adds.
void data_binding(auto& io, auto& b) {
  if (io.from_version(b, 2)) {
    io.field(b.data_source, "data source");
    io.field(b.data_column, "data column");
  }
}

template <>
struct BlockType<WindowBlock> {
  static constexpr BlockNames kNames{unit_type_code::kWindow, "窗口", "window"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = WindowBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.border, "border");
    io.field(b.picture_mode, "picture mode");
    io.field(b.background_colour, "background colour");
    io.field(b.maximize_box, "maximize box");
    io.field(b.minimize_box, "minimize box");
    io.field(b.control_box, "control box");
    io.field(b.start_position, "start position");
    io.field(b.movable, "movable");
    io.field(b.music_setting, "music setting");
    io.field(b.enter_moves_focus, "enter moves focus");
    io.field(b.esc_closes, "esc closes");
    io.field(b.setting_12, "window setting 12");
    io.field(b.setting_13, "window setting 13");
    if (io.from_version(b, 2)) io.field(b.show_in_taskbar, "shown in taskbar");
    if (io.from_version(b, 3)) {
      io.field(b.drag_anywhere, "drag anywhere");
      io.field(b.shape, "shape");
    }
    if (io.from_version(b, 4)) io.field(b.always_on_top, "always on top");
    if (io.from_version(b, 5)) io.field(b.setting_18, "window setting 18");
    if (io.from_version(b, 6)) io.field(b.class_name, "window class name");
    io.field(b.background_picture, "background picture");
    io.field(b.icon, "icon");
    io.field(b.music, "background music");
    io.field(b.title, "title");
    io.field(b.help_file, "help file");
  }
};

template <>
struct BlockType<EditBoxBlock> {
  static constexpr BlockNames kNames{unit_type_code::kEditBox, "编辑框", "EditBox"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = EditBoxBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.border, "border style");
    io.field(b.text_colour, "text colour");
    io.field(b.background_colour, "background colour");
    io.field(b.hide_selection, "hide selection");
    io.field(b.max_length, "maximum length");
    io.field(b.multi_line, "multi-line");
    io.field(b.scroll_bars, "scroll bars");
    io.field(b.alignment, "alignment");
    io.field(b.input_rule, "input rule");
    io.field(b.password_char, "password character");
    io.field(b.case_conversion, "case conversion");
    io.field(b.spin_button, "spin button");
    io.field(b.spin_lower, "spin lower bound");
    io.field(b.spin_upper, "spin upper bound");
    io.field(b.selection_start, "selection start");
    io.field(b.selection_length, "selection length");
    io.field(b.font, "font");
    io.field(b.content, "content");
    data_binding(io, b);
  }
};

template <>
struct BlockType<GroupBoxBlock> {
  static constexpr BlockNames kNames{unit_type_code::kGroupBox, "分组框", "GroupBox"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = std::nullopt;
  static void fields(auto& io, auto& b) {
    io.field(b.look, "look setting");
    io.field(b.caption_colour, "caption colour");
    io.field(b.background_colour, "background colour");
    io.field(b.font, "font");
    io.field(b.caption, "caption");
  }
};

template <>
struct BlockType<LabelBlock> {
  static constexpr BlockNames kNames{unit_type_code::kLabel, "标签", "Label"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = LabelBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.settings_a, "label setting");
    io.field(b.colours_a, "label colour");
    io.field(b.caption_colour, "caption colour");
    io.field(b.background_colour, "background colour");
    io.field(b.settings_b, "label setting");
    io.field(b.colours_b, "label colour");
    io.field(b.settings_c, "label setting");
    io.field(b.font, "font");
    io.field(b.picture, "picture");
    io.field(b.caption, "caption");
    if (io.from_version(b, 2)) {
      io.field(b.text_1, "label text");
      io.field(b.text_2, "label text");
    }
  }
};

template <>
struct BlockType<ButtonBlock> {
  static constexpr BlockNames kNames{unit_type_code::kButton, "按钮", "Button"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = std::nullopt;
  static void fields(auto& io, auto& b) {
    io.field(b.picture, "picture");
    io.field(b.settings, "button setting");
    io.field(b.font, "font");
    io.field(b.caption, "caption");
  }
};

template <>
struct BlockType<CheckBoxBlock> {
  static constexpr BlockNames kNames{unit_type_code::kCheckBox, "选择框", "CheckBox"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = CheckBoxBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.look, "look setting");
    io.field(b.caption_colour, "caption colour");
    io.field(b.background_colour, "background colour");
    io.field(b.ticked, "ticked");
    io.field(b.picture, "picture");
    io.field(b.font, "font");
    io.field(b.caption, "caption");
    data_binding(io, b);
  }
};

template <>
struct BlockType<ComboBoxBlock> {
  static constexpr BlockNames kNames{unit_type_code::kComboBox, "组合框", "ComboBox"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = ComboBoxBlock::kHighestVersion;
  // A 16-bit count (0xFFFF: a 32-bit count follows), then counted texts.
  static constexpr ListLayout kItems{"item count", "items", 4, "long item count", "item list"};
  static void fields(auto& io, auto& b) {
    io.field(b.style, "style");
    io.field(b.settings, "combo box setting");
    io.field(b.setting_6, "combo box setting");
    io.field(b.text_colour, "text colour");
    io.field(b.background_colour, "background colour");
    io.field(b.selected_index, "selected index");
    io.field(b.extra_blocks, "combo box byte block");
    io.field(b.content, "content");
    io.list(b.items, kItems, [](auto& item_io, auto& item) { item_io.field(item, "item"); });
    data_binding(io, b);
    if (io.from_version(b, 3)) io.field(b.setting_v3, "combo box setting");
  }
};

template <>
struct BlockType<TimerBlock> {
  static constexpr BlockNames kNames{unit_type_code::kTimer, "时钟", "Timer"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = std::nullopt;
  static void fields(auto& io, auto& b) { io.field(b.interval_ms, "timer interval"); }
};

template <>
struct BlockType<PicBtnBlock> {
  static constexpr BlockNames kNames{unit_type_code::kPicBtn, "图形按钮", "PicBtn"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = std::nullopt;
  static void fields(auto& io, auto& b) {
    io.field(b.kind, "picture button kind");
    io.field(b.toggled, "toggled");
    io.field(b.transparent_colour, "transparent colour");
    io.field(b.images, "image");
  }
};

template <>
struct BlockType<TransLabelBlock> {
  static constexpr BlockNames kNames{unit_type_code::kTransLabel, "透明标签", "TransLabel"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = TransLabelBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.effect, "text effect");
    io.field(b.caption_colour, "caption colour");
    io.field(b.horizontal_alignment, "horizontal alignment");
    io.field(b.vertical_alignment, "vertical alignment");
    io.field(b.word_wrap, "word wrap");
    io.field(b.font, "font");
    io.field(b.caption, "caption");
  }
};

template <>
struct BlockType<PageControlBlock> {
  static constexpr BlockNames kNames{unit_type_code::kPageControl, "高级选择夹", "PageControl"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = std::nullopt;
  // Per page a counted caption and 23 settings.
  static constexpr ListLayout kPages{"page count", "pages", 4 + 23 * 4, {}, "page list"};
  static void fields(auto& io, auto& b) {
    io.field(b.setting_1, "page control setting");
    io.field(b.setting_2, "page control setting");
    io.field(b.shown_page, "shown page");
    io.field(b.setting_4, "page control setting");
    io.field(b.tab_font, "tab font");
    io.nested("page list", [&b](auto& list) {
      list.field(b.page_list_version, "page list version");
      list.list(b.pages, kPages, [](auto& page_io, auto& page) {
        page_io.field(page.caption, "page caption");
        page_io.field(page.settings, "page setting");
      });
    });
    io.field(b.tab_settings, "tab settings");
  }
};

template <>
struct BlockType<SuperBtnBlock> {
  static constexpr BlockNames kNames{unit_type_code::kSuperBtn, "超级按钮", "SuperBtn"};
  static constexpr std::optional<std::uint32_t> kHighestVersion = SuperBtnBlock::kHighestVersion;
  static void fields(auto& io, auto& b) {
    io.field(b.settings, "super button setting");
    io.field(b.colours, "super button colour");
    io.field(b.setting_10, "super button setting");
    io.field(b.builtin_sound, "built-in sound");
    io.field(b.setting_12, "super button setting");
    for (auto* look : {&b.normal, &b.hover, &b.pressed}) {
      io.field(look->caption, "caption colour");
      io.field(look->face, "face colour");
    }
    io.field(b.picture_1, "picture");
    io.field(b.picture_2, "picture");
    io.field(b.font, "font");
    io.field(b.enter_sound, "pointer-enter sound");
    io.field(b.click_sound, "click sound");
    io.field(b.caption, "caption");
    io.field(b.text, "super button text");
    if (io.from_version(b, 2)) {
      io.field(b.colour_v2, "super button colour");
      io.field(b.picture_v2, "picture");
    }
  }
};

template <class... Blocks>
struct BlockTypeList {
  using Variant = std::variant<Blocks...>;
  static constexpr std::size_t kCount = sizeof...(Blocks);
  // Calls visit.template operator()<Block>() for every type, in this order.
  template <class Visit>
  static void for_each(Visit&& visit) {
    (visit.template operator()<Blocks>(), ...);
  }
};

using AllBlockTypes = BlockTypeList<WindowBlock, EditBoxBlock, GroupBoxBlock, LabelBlock, ButtonBlock,
                                    CheckBoxBlock, ComboBoxBlock, TimerBlock, PicBtnBlock, TransLabelBlock,
                                    PageControlBlock, SuperBtnBlock>;

// A block of any registered type.
using AnyBlock = AllBlockTypes::Variant;

// Reads a stored block: an empty one is the type's defaults, a version above
// the type's highest is refused, a block cut short is malformed. `keep` says
// whether the byte fields are copies or views of `bytes`.
template <class Block>
BlockResult<Block> parse_block(std::span<const std::uint8_t> bytes, Keep keep = Keep::copies) {
  return parse_versioned_block<Block>(
      bytes, BlockType<Block>::kHighestVersion,
      [](ByteReader& r, Block& b) {
        FieldReader io(r);
        BlockType<Block>::fields(io, b);
      },
      keep);
}

// The stored form of a block; throws FormatError for a text it cannot hold.
template <class Block>
std::vector<std::uint8_t> write_block(const Block& b) {
  ByteWriter w;
  w.u32(b.version);
  FieldWriter io(w);
  BlockType<Block>::fields(io, b);
  return w.take();
}

// Every text of a block that is stored as GBK, in stored order.
template <class Block>
std::vector<std::string> block_texts(const Block& b) {
  TextGatherer io;
  BlockType<Block>::fields(io, b);
  return io.take();
}

}  // namespace rt::format
