// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/member_pages.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "ui/handlers/handler_names.h"
#include "ui/ids/ids.h"
#include "ui/pages/member_fields.h"
#include "ui/pages/member_page_texts.h"
#include "ui/windows/styles.h"

namespace ui::windows {

namespace {

// Where each edit box and the caption to its left lie, in the order of the
// member fields; what they hold is the fields' table.
struct BoxPlaces {
  // Where the label showing the field's caption sits.
  Place caption;
  Place box;
};

// Entry i places the caption and edit box of kMemberFieldBoxes[i]. Rows are 28 pixels apart (box
// tops 67, 95, 123, 151), each box sits 2 pixels below its caption, and only the experience box is
// wider (61) than the 48 of the others.
constexpr std::array<BoxPlaces, ids::kMemberEditBoxCount> kBoxPlaces = {{
    {{18, 65, 32, 24}, {59, 67, 48, 20}},     // stamina
    {{104, 65, 14, 24}, {122, 67, 48, 20}},   // stamina_max
    {{194, 65, 32, 24}, {235, 67, 48, 20}},   // qi
    {{280, 65, 14, 24}, {298, 67, 48, 20}},   // qi_max
    {{18, 93, 32, 24}, {59, 95, 48, 20}},     // essence
    {{136, 93, 32, 24}, {177, 95, 48, 20}},   // force
    {{257, 93, 32, 24}, {298, 95, 48, 20}},   // inner_power
    {{18, 121, 32, 24}, {59, 123, 48, 20}},   // sturdiness
    {{136, 121, 32, 24}, {177, 123, 48, 20}}, // guard
    {{257, 121, 32, 24}, {298, 123, 48, 20}}, // speed
    {{17, 149, 32, 24}, {58, 151, 48, 20}},   // level
    {{136, 149, 32, 24}, {177, 151, 61, 20}}, // experience
}};
// The field right after the last edit box must be the element field, which gets a combo box
// instead of an edit box; this also needs the field table to hold more than kMemberEditBoxCount
// entries.
static_assert(pages::kMemberFieldBoxes[ids::kMemberEditBoxCount].field == pages::MemberField::element,
              "the edit boxes are the fields before the element");

// An aggregate initializer with fewer rows than the array's size zero-fills the rest, so a missing
// row shows up here as a zero width and stops the build.
constexpr bool every_box_placed() {
  for (const BoxPlaces& places : kBoxPlaces) {
    if (places.caption.width == 0 || places.box.width == 0) return false;
  }
  return true;
}
static_assert(every_box_placed(), "an edit box or its caption has no place on the page");

// short_integer and byte have their own input rules; every other kind of field box falls back to
// the integer rule.
rt::format::InputRule input_rule(pages::FieldBox box) {
  switch (box) {
    case pages::FieldBox::short_integer:
      return kInputShortInteger;
    case pages::FieldBox::byte:
      return kInputByte;
    default:
      return kInputInteger;
  }
}

// One suffix per edit box in field order, written after the page digit: page 1's fifth box is
// 编辑框5, page 3's eleventh is 编辑框2B.
constexpr char kBoxSuffixes[] = "123456789ABC";
// sizeof counts the terminating NUL, hence the minus one.
static_assert(sizeof kBoxSuffixes - 1 == ids::kMemberEditBoxCount, "an edit box without its name");

// Names on page p carry the digit k = p - 1; page 1 leaves it out where the
// name would otherwise end in a bare number (edit boxes and buttons).
std::string page_digit(int page) { return page == 1 ? "" : std::to_string(page - 1); }

// The 13 TransLabel captions of page p (one per field) are numbered 13p - 12
// to 13p.
constexpr int kCaptionsPerPage = 13;
static_assert(kCaptionsPerPage == pages::kMemberFieldBoxes.size(), "the stored captions are one per field");
// Example: page 2, index 1 gives 透明标签14, and page 2's element caption (index 13) gives 透明标签26.
std::string caption_name(int page, int index) {
  return "透明标签" + std::to_string(kCaptionsPerPage * (page - 1) + index);
}

// Only the status label's width changes from page to page; every other control has the same place
// on all ten pages.
std::int32_t status_label_width(int page) {
  switch (page) {
    case 1:
    case 3:
      return 124;
    case 5:
    case 6:
      return 128;
    default:
      return 126;
  }
}

// check_window requires the selector to be a PageControl created earlier with at least `page`
// pages, and children_of lists the control under that page.
ControlDescription on_page(int page, ControlDescription control) {
  control.parent = ids::kMemberSelector;
  control.page = page;
  return control;
}

// The handler name depends on the page, so each page's controls run their own handler; to_template
// throws if the name is not in the handler table.
Binding click(std::string_view family, int page) {
  return {kMainEvent, handlers::member_handler(family, page)};
}

// One of the page's four buttons, which run their family's handler of the page.
ControlDescription button(int page, std::uint32_t id, std::string name, Place place, std::string_view family,
                          std::string_view caption) {
  // Every button gets the main SuperBtn look and the hand pointer; only id, name, place, handler
  // family and caption vary.
  return on_page(page, {.id = id,
                        .name = std::move(name),
                        .place = place,
                        .pointer = kHandPointer,
                        .events = {click(family, page)},
                        .block = main_super_button(std::string(caption))});
}

}  // namespace

// Controls are appended in this order: the twelve caption and edit-box pairs, the experience
// button, the element caption and combo box, the lock box, the status label, the read, write and
// fill buttons, then the lock timer. The children lists follow this order, because children_of
// keeps the description order.
void add_member_page(std::vector<ControlDescription>& controls, int page) {
  const ids::MemberPageIds id = ids::member_page(page);
  // Unlike page_digit, k keeps the digit on page 1: page 1 gives 0, page 10 gives 9. It names the
  // combo box, lock box, status label and timer.
  const std::string k = std::to_string(page - 1);

  for (int i = 0; i < ids::kMemberEditBoxCount; ++i) {
    // Field i and place i describe the same box, since both tables keep the field order.
    const pages::MemberFieldBox& field = pages::kMemberFieldBoxes[static_cast<std::size_t>(i)];
    const BoxPlaces& places = kBoxPlaces[static_cast<std::size_t>(i)];
    // The edit-box captions take numbers 1 to 12 of the page's caption range; 13 is left for the
    // element caption below.
    controls.push_back(on_page(page, {.id = id.captions[i],
                                      .name = caption_name(page, i + 1),
                                      .place = places.caption,
                                      .block = trans_label(std::string(field.caption), kCaptionBrown, kAlignRight)}));
    EditBoxBlock box;
    box.border = 1;  // sunken
    box.text_colour = kCaptionBrown;
    box.background_colour = kWhite;
    box.alignment = 1;  // centred
    // Length limit and input rule both come from the field, so each box matches its own field's
    // kind.
    box.max_length = field.max_length;
    box.input_rule = input_rule(field.box);
    controls.push_back(on_page(page, {.id = id.edit_boxes[i],
                                      .name = "编辑框" + page_digit(page) + kBoxSuffixes[i],
                                      .place = places.box,
                                      .block = std::move(box)}));
  }

  // The four buttons share this stem and add 1 to 4: page 1 gives 超级按钮1 to 超级按钮4, page 2 gives
  // 超级按钮11 to 超级按钮14.
  const std::string button_name = "超级按钮" + page_digit(page);
  controls.push_back(button(page, id.experience_button, button_name + "1", {266, 151, 80, 20},
                            handlers::kWriteMemberExperience, "写入经验值"));
  // The element field is the entry right after the edit boxes, as the static_assert above demands.
  const pages::MemberFieldBox& element_field = pages::kMemberFieldBoxes[ids::kMemberEditBoxCount];
  controls.push_back(on_page(page, {.id = id.element_caption,
                                    .name = caption_name(page, 13),
                                    .place = {17, 177, 32, 24},
                                    .block = trans_label(std::string(element_field.caption), kCaptionBrown, kAlignRight)}));
  ComboBoxBlock element;
  // A drop-down list only lets the user pick one of the items; selected_index -1 starts it with
  // none chosen, and each element name gets a leading space.
  element.style = rt::format::ComboStyle::kDropDownList;
  element.text_colour = kDarkRed;
  element.background_colour = kWhite;
  element.selected_index = -1;
  for (std::string_view name : pages::kElementNames) element.items.push_back(" " + std::string(name));
  controls.push_back(on_page(page, {.id = id.element_box,
                                    .name = "组合框" + k,
                                    .place = {58, 179, 48, 20},
                                    .block = std::move(element)}));
  CheckBoxBlock lock;
  lock.caption_colour = kCaptionBrown;
  lock.caption = "锁定";
  // Like the buttons, the lock box shows the hand pointer and runs a handler of this page when
  // clicked.
  controls.push_back(on_page(page, {.id = id.lock_box,
                                    .name = "选择框" + k,
                                    .place = {145, 181, 56, 16},
                                    .pointer = kHandPointer,
                                    .events = {click(handlers::kLockBoxChangedMember, page)},
                                    .block = std::move(lock)}));
  // The status label starts out showing the not-read text in red, left-aligned.
  controls.push_back(on_page(page, {.id = id.status_label,
                                    .name = "透明标签A" + k,
                                    .place = {226, 177, status_label_width(page), 24},
                                    .block = trans_label(std::string(pages::kStatsNotRead), kRed, kAlignLeft)}));
  controls.push_back(button(page, id.read_button, button_name + "2", {26, 209, 80, 24}, handlers::kReadMemberStats,
                            "读取数据"));
  controls.push_back(button(page, id.write_button, button_name + "3", {148, 209, 80, 24},
                            handlers::kWriteMemberStats, pages::kWriteCaption));
  controls.push_back(button(page, id.max_button, button_name + "4", {266, 209, 80, 24}, handlers::kFillMemberMax,
                            "数值全满"));
  // The lock timer runs only while the lock box is ticked.
  controls.push_back(on_page(page, {.id = id.lock_timer,
                                    .name = "时钟" + k,
                                    .events = {click(handlers::kLockTickMember, page)},
                                    .block = TimerBlock{.interval_ms = 0}}));
}

// One entry per member page, pages 1 to 10 in order; the captions are used exactly as written,
// some padded with spaces and some not.
std::vector<PageEntry> member_page_tabs() {
  std::vector<PageEntry> pages;
  for (const char* caption : {" Arvel ", " Brisca ", " Corwen ", " Dalimar ", " Estrel ", " Fiorna ",
                              " Gorrun ", "Halvety", "Ismere", "Joralin"}) {
    pages.push_back({.caption = caption});
  }
  return pages;
}

}  // namespace ui::windows
