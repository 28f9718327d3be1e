// SPDX-License-Identifier: GPL-3.0-or-later
// The four windows described as data: every window and control with its place,
// flags, pointer, handlers by name and its type-specific settings. The build
// tool checks these descriptions and turns them into the stored window
// templates. Texts are UTF-8 here; they are stored as GBK.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "runtime/format/blocks/block_types.h"
#include "runtime/format/segment.h"

namespace ui::windows {

using Bytes = std::vector<std::uint8_t>;

// Windows colour values, 0x00BBGGRR.
constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return r | (g << 8) | (b << 16);
}
inline constexpr std::uint32_t kSystemColour = 0xFF000000;  // "use the system's colour"
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;

using rt::format::ButtonBlock;
using rt::format::CheckBoxBlock;
using rt::format::ComboBoxBlock;
using rt::format::EditBoxBlock;
using rt::format::GroupBoxBlock;
using rt::format::LabelBlock;
using rt::format::LogFont;
using rt::format::PageControlBlock;
using rt::format::PageEntry;
using rt::format::PicBtnBlock;
using rt::format::SuperBtnBlock;
using rt::format::TimerBlock;
using rt::format::TransLabelBlock;
using rt::format::WindowBlock;

// Input rules of an edit box that the trainer uses.
inline constexpr auto kInputByte = rt::format::InputRule::kByte;
inline constexpr auto kInputShortInteger = rt::format::InputRule::kShortInteger;
inline constexpr auto kInputInteger = rt::format::InputRule::kInteger;

// The type-specific settings of a control, as the control type stores them.
using Block = rt::format::AnyBlock;

// The unit type code that stores a block of this kind.
std::uint32_t unit_type_of(const Block& block);
// The type's English name ("EditBox"), for messages.
const char* type_name_of(const Block& block);
// Every text of a block that is stored as GBK (captions, items, titles, faces).
std::vector<std::string> texts_of(const Block& block);

struct Place {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

struct Binding {
  std::int32_t event = 0;  // 0 the main event, 1 a window's close request, 9 its tray event
  std::string handler;     // a name of the handler table
};

inline constexpr std::int32_t kMainEvent = 0;
inline constexpr std::int32_t kCloseEvent = 1;  // a window's close request; its result 0 keeps it open
inline constexpr std::int32_t kTrayEvent = 9;

inline constexpr std::uint32_t kVisible = rt::format::kFlagVisible;
inline constexpr std::uint32_t kDisabled = rt::format::kFlagDisabled;
inline constexpr std::uint32_t kTabStop = rt::format::kFlagTabStop;

inline constexpr std::uint32_t kArrowPointer = rt::format::kPointerArrow;
inline constexpr std::uint32_t kHandPointer = rt::format::kPointerHand;

struct ControlDescription {
  std::uint32_t id = 0;
  std::string name;
  Place place;
  std::uint32_t parent = 0;  // 0: the window; else a GroupBox or PageControl id
  int page = 0;              // for a PageControl parent: the page, from 1
  std::uint32_t pointer = kArrowPointer;
  std::uint32_t flags = kVisible;
  std::vector<Binding> events;
  Block block;
  // Set where the stored size reaches past the container's right or bottom
  // edge on purpose; the container clips what lies outside. Any other overhang
  // is a mistake the build refuses.
  bool clipped_by_container = false;
};

struct WindowDescription {
  std::uint32_t window_id = 0;
  std::uint32_t reserved = 0;
  std::uint32_t class_value = 0;
  // controls[0] is the window itself (its unit, holding a WindowBlock); its
  // place is the stored position and size. Containers come before what they hold.
  std::vector<ControlDescription> controls;
};

}  // namespace ui::windows
