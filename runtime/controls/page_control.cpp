// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/page_control.h"

#include <array>

#include "runtime/unit_types.h"
#include "runtime/controls/caption_look.h"
#include "runtime/controls/control_type.h"
#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/controls/property_rows.h"
#include "runtime/format/blocks/page_control_block.h"

namespace rt::controls {

namespace p = property::page_control;

namespace {

using format::PageControlBlock;

// Reads the i-th setting as four little-endian bytes of tab_settings, from index 4*i to 4*i+3, and
// returns them as a signed 32-bit value. For example, bytes 01 00 00 00 give 1, and FF FF FF FF
// give -1.
std::int32_t tail_setting(const PageControlBlock& b, std::size_t i) {
  const auto& t = b.tab_settings;
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(t[4 * i]) | (static_cast<std::uint32_t>(t[4 * i + 1]) << 8) |
      (static_cast<std::uint32_t>(t[4 * i + 2]) << 16) | (static_cast<std::uint32_t>(t[4 * i + 3]) << 24));
}

// Keeps the child ids grouped by page so that container_for can place each child. It also holds
// the tab font and tab position so the property rows can read back what was set.
class PageControlUnit final : public ControlUnit {
 public:
  // The font and tab position are applied before the pages are added. Each add_page lays the tabs
  // out again with the current font.
  PageControlUnit(const UnitCreation& c, const PageControlBlock& b, PageControlWidget* pages)
      : ControlUnit(c, page_control_type(), pages), pages_(pages), tab_font_(b.tab_font) {
    // The first setting puts the tabs at the bottom (1, the page selector) or
    // at the top (0, the member selector).
    pages->set_tab_font(font_from(b.tab_font));
    pages->set_tabs_at_bottom(b.setting_1 == 1);
    for (const auto& page : b.pages) pages->add_page(QString::fromStdString(page.caption));
    // The child list: page by page, each page's list ended by a 0.
    children_by_page_.emplace_back();
    // The list starts with one empty group, so ids before the first 0 belong to page 0. For
    // example, children {5, 6, 0, 7, 0} give {{5, 6}, {7}, {}}. A trailing 0 leaves an empty last
    // group.
    for (std::uint32_t child : c.record.children) {
      if (child == 0) {
        children_by_page_.emplace_back();
      } else {
        children_by_page_.back().push_back(child);
      }
    }
    tabs_at_bottom_ = b.setting_1 == 1;
    initial_page_ = b.shown_page;
    // select ignores an index outside the pages. When shown_page does not name a page, no page is
    // shown until finish_creation.
    pages->select(initial_page_);
  }

  // This is a linear search by group. An id listed on several pages gets the first one. A group
  // past the last page gets nullptr, because page() rejects the index. Once the widget is gone,
  // the QPointer is null and so is the answer.
  QWidget* container_for(std::uint32_t child_id) const override {
    if (!pages_) return nullptr;
    for (std::size_t page = 0; page < children_by_page_.size(); ++page) {
      for (std::uint32_t id : children_by_page_[page]) {
        if (id == child_id) return pages_->page(static_cast<int>(page));
      }
    }
    return nullptr;
  }

  void finish_creation() override {
    // Falls back to the first page when the stored shown page was out of range. With no pages,
    // select(0) is ignored and current() stays -1.
    if (pages_ && pages_->current() < 0) pages_->select(0);
  }

  bool tabs_at_bottom() const { return tabs_at_bottom_; }
  // This is reached here only through the TabPosition row, whose setter runs only while the widget
  // exists. The flag is kept so that reading the row reflects the last setting.
  void set_tabs_at_bottom(bool at_bottom) {
    tabs_at_bottom_ = at_bottom;
    pages_->set_tabs_at_bottom(at_bottom);
  }
  const std::optional<format::LogFont>& held_font() const { return tab_font_; }
  void hold_font(std::optional<format::LogFont> font) {
    tab_font_ = std::move(font);
    pages_->set_tab_font(font_from(tab_font_));
  }

 private:
  // Becomes null when the widget is deleted, which is why container_for and finish_creation test
  // it.
  QPointer<PageControlWidget> pages_;
  std::optional<format::LogFont> tab_font_;
  // Never empty after construction, so back() in the constructor always has a group to append to.
  std::vector<std::vector<std::uint32_t>> children_by_page_;
  int initial_page_ = 0;
  bool tabs_at_bottom_ = false;
};

// Setting TabPosition puts the tabs at the bottom only for exactly 1. Any other value, including
// 2, puts them at the top, and reading it back gives only 0 or 1.
std::vector<PropertyRow> page_control_properties() {
  using namespace type_code;
  using Pages = RowsOf<PageControlWidget>;
  using Self = RowsOf<PageControlUnit>;
  std::vector<PropertyRow> rows = {
      Self::live(
          p::kTabsAtBottom, "TabPosition", kInt,
          [](const PageControlUnit& u) { return Value::integer(u.tabs_at_bottom() ? 1 : 0); },
          [](PageControlUnit& u, const Value& v) { u.set_tabs_at_bottom(v.as_int() == 1); }),
      kept_from(p::kMultiLine, "MultiLine", kInt, &PageControlBlock::setting_2),
      Pages::live(
          p::kCurrentPage, "CurrentPage", kInt, [](const PageControlWidget& w) { return Value::integer(w.current()); },
          [](PageControlWidget& w, const Value& v) { w.select(v.as_int()); }),
      kept_from(p::kTabStyle, "TabStyle", kInt, &PageControlBlock::setting_4),
      held_font_row<PageControlUnit>(p::kTabFont, "TabFont"),
      Pages::read_only(p::kPageCount, "PageCount", kInt,
                       [](const PageControlWidget& w) { return Value::integer(w.page_count()); }),
      Pages::live(
          p::kPageCaptions, "PageCaptions", kText,
          [](const PageControlWidget& w) {
            QStringList captions;
            for (int i = 0; i < w.page_count(); ++i) captions << w.caption(i);
            // Captions are joined with CR LF, so pages "A" and "B" read as "A\r\nB".
            return Value::text(captions.join(QStringLiteral("\r\n")).toStdString());
          },
          [](PageControlWidget& w, const Value& v) {
            // Lines past the page count are dropped. When there are fewer lines than pages, the
            // remaining captions stay unchanged, so this row can never add or remove pages.
            const QStringList captions = QString::fromStdString(v.as_text()).split(QStringLiteral("\r\n"));
            for (int i = 0; i < w.page_count() && i < captions.size(); ++i) w.set_caption(i, captions[i]);
          }),
  };
  // Rows are named from TabSetting1, and each is read from the stored bytes by tail_setting rather
  // than from the widget.
  for (int i = 0; i < p::kTabSettingCount; ++i) {
    rows.push_back(kept_from<PageControlBlock>(
        p::kFirstTabSetting + i, "TabSetting" + std::to_string(i + 1), kInt,
        [i](const PageControlBlock& b) { return tail_setting(b, static_cast<std::size_t>(i)); }));
  }
  // Per-page looks the runtime keeps.
  for (int i = 0; i < p::kPageSettingCount; ++i) {
    rows.push_back(kept(p::kFirstPageSetting + i, "PageSetting" + std::to_string(i + 1), kInt));
  }
  return rows;
}

}  // namespace

// The type and its property table are built once, on the first call.
const UnitType& page_control_type() {
  static const UnitType type = control_type<PageControlUnit, PageControlWidget, PageControlBlock>(
      Qt::NoFocus, page_control_properties());
  return type;
}

}  // namespace rt::controls
