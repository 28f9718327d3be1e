// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/description.h"

namespace ui::windows {

namespace {

struct TypeInfo {
  std::uint32_t code;
  const char* name;
};

// Indexed like the alternatives of Block.
constexpr TypeInfo kTypes[] = {
    {0x00010001, "window"},    {0x00010005, "EditBox"},    {0x00010009, "GroupBox"},
    {0x0001000A, "Label"},     {0x0001000B, "Button"},     {0x0001000C, "CheckBox"},
    {0x0001000E, "ComboBox"},  {0x00010020, "Timer"},      {0x0001002D, "PicBtn"},
    {0x00020005, "TransLabel"}, {0x00030002, "PageControl"}, {0x00040001, "SuperBtn"},
};
static_assert(std::size(kTypes) == std::variant_size_v<Block>);

void add_font(std::vector<std::string>& out, const std::optional<LogFont>& font) {
  if (font) out.push_back(font->face_name);
}

}  // namespace

std::uint32_t unit_type_of(const Block& block) { return kTypes[block.index()].code; }

const char* type_name_of(const Block& block) { return kTypes[block.index()].name; }

std::vector<std::string> texts_of(const Block& block) {
  std::vector<std::string> out;
  std::visit(
      [&out](const auto& b) {
        using T = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<T, WindowBlock>) {
          out = {b.class_name, b.title, b.help_file};
        } else if constexpr (std::is_same_v<T, EditBoxBlock>) {
          out = {b.content, b.data_source, b.data_column};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, CheckBoxBlock>) {
          out = {b.caption, b.data_source, b.data_column};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, ComboBoxBlock>) {
          out = b.items;
          out.insert(out.end(), {b.content, b.data_source, b.data_column});
        } else if constexpr (std::is_same_v<T, GroupBoxBlock>) {
          out = {b.caption};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, LabelBlock>) {
          out = {b.caption, b.text_1, b.text_2};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, ButtonBlock>) {
          out = {b.caption};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, TransLabelBlock>) {
          out = {b.caption};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, SuperBtnBlock>) {
          out = {b.caption, b.text};
          add_font(out, b.font);
        } else if constexpr (std::is_same_v<T, PageControlBlock>) {
          out.push_back(b.tab_font.face_name);
          for (const auto& page : b.pages) out.push_back(page.caption);
        }
      },
      block);
  return out;
}

}  // namespace ui::windows
