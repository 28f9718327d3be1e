// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/page_control.h"

#include <array>

#include "runtime/controls/control_unit.h"
#include "runtime/controls/look.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/format/blocks/page_control_block.h"

namespace rt::controls {

namespace {

namespace p = page_control_property;

constexpr std::size_t kTailSettings = 136 / 4;
constexpr int kFirstTailProperty = 15;

using format::PageControlBlock;

std::int32_t tail_setting(const PageControlBlock& b, std::size_t i) {
  const auto& t = b.tab_settings;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(t[4 * i]) | (static_cast<std::uint32_t>(t[4 * i + 1]) << 8) |
                                   (static_cast<std::uint32_t>(t[4 * i + 2]) << 16) |
                                   (static_cast<std::uint32_t>(t[4 * i + 3]) << 24));
}

class PageControlUnit final : public ControlUnit {
 public:
  PageControlUnit(const UnitCreation& c, const PageControlBlock& b, PageControlWidget* pages)
      : ControlUnit(c, page_control_type(), pages), pages_(pages), tab_font_(b.tab_font) {
    keep_setting(9, Value::integer(b.setting_2));
    keep_setting(11, Value::integer(b.setting_4));
    for (std::size_t i = 0; i < kTailSettings; ++i) {
      keep_setting(kFirstTailProperty + static_cast<int>(i), Value::integer(tail_setting(b, i)));
    }
    // The first setting puts the tabs at the bottom (1, the page selector) or
    // at the top (0, the member selector).
    pages->set_tab_font(font_from(b.tab_font));
    pages->set_tabs_at_bottom(b.setting_1 == 1);
    for (const auto& page : b.pages) pages->add_page(QString::fromStdString(page.caption));
    // The child list: page by page, each page's list ended by a 0.
    children_by_page_.emplace_back();
    for (std::uint32_t child : c.record.children) {
      if (child == 0) {
        children_by_page_.emplace_back();
      } else {
        children_by_page_.back().push_back(child);
      }
    }
    tabs_at_bottom_ = b.setting_1 == 1;
    initial_page_ = b.shown_page;
    pages->select(initial_page_);
  }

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
    if (pages_ && pages_->current() < 0) pages_->select(0);
  }

 protected:
  Value get_own_property(int index) const override {
    if (!pages_) return ControlUnit::get_own_property(index);
    switch (index) {
      case p::kTabsAtBottom:
        return Value::integer(tabs_at_bottom_ ? 1 : 0);
      case p::kCurrentPage:
        return Value::integer(pages_->current());
      case p::kTabFont:
        return bytes_value(font_bytes(tab_font_));
      case p::kPageCount:
        return Value::integer(pages_->page_count());
      case p::kPageCaptions: {
        QStringList captions;
        for (int i = 0; i < pages_->page_count(); ++i) captions << pages_->caption(i);
        return Value::text(captions.join(QStringLiteral("\r\n")).toStdString());
      }
      default:
        return ControlUnit::get_own_property(index);
    }
  }

  void set_own_property(int index, const Value& value) override {
    if (!pages_) return;
    switch (index) {
      case p::kTabsAtBottom:
        tabs_at_bottom_ = value.as_int() == 1;
        pages_->set_tabs_at_bottom(tabs_at_bottom_);
        return;
      case p::kCurrentPage:
        pages_->select(value.as_int());
        return;
      case p::kTabFont:
        tab_font_ = font_from_bytes(value.as_byte_set().bytes());
        pages_->set_tab_font(font_from(tab_font_));
        return;
      case p::kPageCount:
        return;  // pages come from the template
      case p::kPageCaptions: {
        const QStringList captions = QString::fromStdString(value.as_text()).split(QStringLiteral("\r\n"));
        for (int i = 0; i < pages_->page_count() && i < captions.size(); ++i) pages_->set_caption(i, captions[i]);
        return;
      }
      default:
        ControlUnit::set_own_property(index, value);
    }
  }

 private:
  QPointer<PageControlWidget> pages_;
  std::optional<format::LogFont> tab_font_;
  std::vector<std::vector<std::uint32_t>> children_by_page_;
  int initial_page_ = 0;
  bool tabs_at_bottom_ = false;
};

std::unique_ptr<Unit> create(const UnitCreation& c) {
  auto block = accepted(format::parse_page_control_block(c.type_block()));
  if (!block) return nullptr;
  auto* pages = new PageControlWidget(c.container);
  place_control(*pages, c.record, Qt::NoFocus);
  return std::make_unique<PageControlUnit>(c, *block, pages);
}

std::vector<PropertyInfo> own_properties() {
  std::vector<PropertyInfo> own = {
      {"TabPosition", type_code::kInt}, {"MultiLine", type_code::kInt},
      {"CurrentPage", type_code::kInt}, {"TabStyle", type_code::kInt},
      {"TabFont", type_code::kByteSet}, {"PageCount", type_code::kInt, true, false},
      {"PageCaptions", type_code::kText},
  };
  for (std::size_t i = 0; i < kTailSettings; ++i) {
    own.push_back({"TabSetting" + std::to_string(i + 1), type_code::kInt});
  }
  // The rest of the 55 own properties: per-page looks the runtime keeps.
  while (own.size() < 55) own.push_back({"PageSetting" + std::to_string(own.size() - 40), type_code::kInt});
  return own;
}

}  // namespace

const UnitType& page_control_type() {
  static const UnitType type =
      make_unit_type(kPageControlCode, "高级选择夹", "PageControl", kTypeRaisesEvents, own_properties(), create);
  return type;
}

}  // namespace rt::controls
