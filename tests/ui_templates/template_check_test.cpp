// SPDX-License-Identifier: GPL-3.0-or-later
// The build-time checks of the window descriptions, fed with broken windows.
#include <gtest/gtest.h>

#include <functional>

#include "ui/windows/styles.h"
#include "ui/windows/template_check.h"
#include "ui/windows/to_segment.h"
#include "ui/windows/windows.h"

namespace ui::windows {
namespace {

// Ids of the named controls, used both as parent ids and to find the control a case damages. The
// duplicate-id cases rely on these ids differing from one another and from the window unit's
// 0x06000000.
constexpr std::uint32_t kGroup = 0x16000010;
constexpr std::uint32_t kPages = 0x16000020;
constexpr std::uint32_t kLabel = 0x16000011;
constexpr std::uint32_t kButton = 0x16000021;
constexpr std::uint32_t kTimer = 0x16000030;

// A small window that passes every check: a group box holding a label, a page
// control with two pages and a button on its first, and a timer.
WindowDescription sound_window() {
  // check_windows compares window_id across windows. SharedWindowIdIsReported expects 0x52000001
  // to appear in its message.
  WindowDescription window{.window_id = 0x52000001, .reserved = 0, .class_value = 0x19000002};
  // The window unit is record 0. FirstRecordMustBeTheWindowUnit and "a second window unit" rely on
  // that. Its 200 x 100 size is the client area that controls without a parent must fit in.
  window.controls.push_back({.id = 0x06000000, .place = {50, 50, 200, 100},
                             .block = frameless_window(rt::format::PictureMode::kTiled)});
  GroupBoxBlock group;
  group.caption = "分组";
  // The group box lies at left 10 and is 100 wide, so its right edge is 110, inside the window's
  // 200. Moving it to left 101 gives 101 + 100 = 201, which is past 200.
  window.controls.push_back({.id = kGroup, .name = "分组框1", .place = {10, 10, 100, 50}, .block = group});
  // The label fills the 100 x 50 group box exactly: 0 + 100 = 100 and 0 + 50 = 50. A shift of one
  // to the left or top, or a width of 101, therefore crosses an edge. It has no page, because a
  // page under a group box is refused.
  window.controls.push_back({.id = kLabel, .name = "透明标签1", .place = {0, 0, 100, 50}, .parent = kGroup,
                             .block = trans_label("金钱", kRed, kAlignLeft)});
  PageControlBlock pages;
  pages.pages = {{.caption = " 一 "}, {.caption = " 二 "}};
  // The page control has two pages, so only pages 1 and 2 are valid for its children. Page 3 and
  // page 0 are both refused.
  window.controls.push_back({.id = kPages, .name = "高级选择夹1", .place = {0, 0, 150, 80}, .block = pages});
  // The button's right edge is 100 + 50 = 150 and its bottom edge is 40 + 40 = 80. Both meet the
  // page control's 150 x 80 exactly, so a width of 51 overhangs by one.
  window.controls.push_back({.id = kButton, .name = "超级按钮1", .place = {100, 40, 50, 40}, .parent = kPages,
                             .page = 1, .events = {{kMainEvent, "confirm_exit"}},
                             .block = main_super_button("退出")});
  // The timer has no place. The "a timer has no area" case shows that a timer's place is never
  // checked against any container.
  window.controls.push_back({.id = kTimer, .name = "时钟1", .events = {{kMainEvent, "find_game_tick"}},
                             .block = TimerBlock{.interval_ms = 100}});
  return window;
}

// Returns a reference so that a case can change the control inside the window itself. An id that
// is not present throws, so a mistyped case fails instead of damaging nothing.
ControlDescription& control(WindowDescription& window, std::uint32_t id) {
  for (auto& c : window.controls) {
    if (c.id == id) return c;
  }
  throw std::logic_error("no such control");
}

// Each case gets a fresh copy of sound_window(), which damage then changes. The text in what also
// becomes the test's name.
struct BrokenCase {
  const char* what;
  std::function<void(WindowDescription&)> damage;
  const char* expected;  // a part of the one problem reported; nullptr: no problem
};

class TemplateCheck : public testing::TestWithParam<BrokenCase> {};

// Exactly one problem must come back for each damage. This shows that each rule fires and that one
// fault does not trigger the report of another.
TEST_P(TemplateCheck, ReportsExactlyTheProblemMade) {
  WindowDescription window = sound_window();
  GetParam().damage(window);
  const auto problems = check_window(window);
  if (GetParam().expected == nullptr) {
    // The streamed message is built only when the expectation fails, that is when problems is not
    // empty, so front() has an element to read.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  // The assertion ends the case when the count is wrong, so the next line never calls front() on
  // an empty list. The message also tests for empty before calling back().
  ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem reported" : problems.back());
  EXPECT_NE(problems.front().find(GetParam().expected), std::string::npos) << problems.front();
}

// "parent is a label" also sets page 0, because a page under a control that is not a page control
// would be a second problem. The timer case fails as a parent because the timer comes after the
// button: a parent must precede its child in record order.
const BrokenCase kCases[] = {
    {"untouched", [](WindowDescription&) {}, nullptr},
    {"duplicate id",
     [](WindowDescription& w) { control(w, kTimer).id = kLabel; }, "used twice"},
    {"duplicate of the window unit's id",
     [](WindowDescription& w) { control(w, kTimer).id = 0x06000000; }, "used twice"},
    {"unknown handler",
     [](WindowDescription& w) { control(w, kButton).events[0].handler = "confirm_exits"; },
     "unknown handler 'confirm_exits'"},
    {"unknown handler on the window unit",
     [](WindowDescription& w) { w.controls[0].events.push_back({kTrayEvent, "tray_event"}); },
     "unknown handler 'tray_event'"},
    {"past the group box's right edge",
     [](WindowDescription& w) { control(w, kLabel).place.left = 1; }, "not inside its container's 100 x 50"},
    {"past the group box's bottom edge",
     [](WindowDescription& w) { control(w, kLabel).place.top = 1; }, "not inside"},
    {"left of the container",
     [](WindowDescription& w) { control(w, kLabel).place = {-1, 0, 10, 10}; }, "not inside"},
    {"past the page control's area",
     [](WindowDescription& w) { control(w, kButton).place.width = 51; }, "not inside its container's 150 x 80"},
    {"past the window's client area",
     [](WindowDescription& w) { control(w, kGroup).place = {101, 10, 100, 50}; }, "200 x 100"},
    {"a timer has no area",
     [](WindowDescription& w) { control(w, kTimer).place = {500, 500, 50, 50}; }, nullptr},
    {"overhang marked as clipped",
     [](WindowDescription& w) {
       // A width of 101 passes the group box's 100 by one. Setting clipped_by_container makes the
       // check accept that overhang.
       control(w, kLabel).place.width = 101;
       control(w, kLabel).clipped_by_container = true;
     },
     nullptr},
    {"clipped but starting outside",
     [](WindowDescription& w) {
       // Left 100 starts exactly on the container's right edge. Being clipped allows a control to
       // overhang from a start inside its container, but not to begin outside it.
       control(w, kLabel).place.left = 100;
       control(w, kLabel).clipped_by_container = true;
     },
     "not inside"},
    {"parent is a label",
     [](WindowDescription& w) { control(w, kButton).parent = kLabel; control(w, kButton).page = 0; },
     "is a TransLabel, not a GroupBox or PageControl"},
    {"parent is a timer",
     [](WindowDescription& w) { control(w, kButton).parent = kTimer; }, "not a control created before it"},
    {"parent does not exist",
     [](WindowDescription& w) { control(w, kLabel).parent = 0x16009999; }, "not a control created before it"},
    {"page beyond the page control's pages",
     [](WindowDescription& w) { control(w, kButton).page = 3; }, "page 3 of '高级选择夹1' does not exist"},
    {"no page on a page control",
     [](WindowDescription& w) { control(w, kButton).page = 0; }, "page 0"},
    {"page given inside a group box",
     [](WindowDescription& w) { control(w, kLabel).page = 1; }, "parent is a group box"},
    {"page given on the window",
     [](WindowDescription& w) { control(w, kGroup).page = 1; }, "lies on the window"},
    {"caption GBK cannot hold",
     [](WindowDescription& w) { std::get<TransLabelBlock>(control(w, kLabel).block).caption = "金\uD55C钱"; },
     "cannot be stored as GBK"},
    {"page caption GBK cannot hold",
     [](WindowDescription& w) { std::get<PageControlBlock>(control(w, kPages).block).pages[1].caption = "\U0001F600"; },
     "cannot be stored as GBK"},
    {"name GBK cannot hold",
     [](WindowDescription& w) { control(w, kTimer).name = "時鐘\u0E01"; }, "cannot be stored as GBK"},
    {"window title GBK cannot hold",
     [](WindowDescription& w) { std::get<WindowBlock>(w.controls[0].block).title = "\u00A0\u0100"; },
     "cannot be stored as GBK"},
    {"a second window unit",
     [](WindowDescription& w) { control(w, kTimer).block = frameless_window(rt::format::PictureMode::kTiled); },
     "only the first record may be the window unit"},
};

// Test names may hold only letters, digits and underscores, so every other character of what
// becomes '_'; for example, "duplicate id" becomes "duplicate_id". The cast to unsigned char keeps
// isalnum defined for bytes above 0x7F.
INSTANTIATE_TEST_SUITE_P(BrokenWindows, TemplateCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrokenCase>& param) {
                           std::string name = param.param.what;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// After the window unit is erased, the group box is first. Only this one problem is reported, not
// problems with the controls that lay on the window.
TEST(TemplateCheckWindows, FirstRecordMustBeTheWindowUnit) {
  WindowDescription window = sound_window();
  window.controls.erase(window.controls.begin());
  const auto problems = check_window(window);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("first record is not the window unit"), std::string::npos);
}

// Two identical windows each pass on their own. Only check_windows, which looks across windows,
// reports the shared id, and its message quotes the id in hex.
TEST(TemplateCheckWindows, SharedWindowIdIsReported) {
  const std::vector<WindowDescription> windows = {sound_window(), sound_window()};
  const auto problems = check_windows(windows);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("0x52000001"), std::string::npos);
  EXPECT_NE(problems[0].find("window id is used twice"), std::string::npos);
}

// There are three separate faults: an unknown handler, the label at left 60 (60 + 100 = 160 past
// the group's 100), and the button reusing the group's id. Three problems come back, so the check
// does not stop at the first.
TEST(TemplateCheckWindows, SeveralProblemsAreAllReported) {
  WindowDescription window = sound_window();
  control(window, kTimer).events[0].handler = "nobody";
  control(window, kLabel).place.left = 60;
  control(window, kButton).id = kGroup;
  EXPECT_EQ(check_window(window).size(), 3u);
}

// The conversion refuses what the check refuses, so skipping the check cannot
// store a binding to nowhere.
TEST(TemplateConversion, UnknownHandlerIsRefused) {
  // to_template throws FormatError itself for a handler that is not in the table, so a template
  // with an unbound handler cannot be produced without the check.
  WindowDescription window = sound_window();
  control(window, kButton).events[0].handler = "nobody";
  EXPECT_THROW(to_template(window), rt::format::FormatError);
}

// Records follow control order: 0 window, 1 group, 2 label, 3 page control, 4 button, 5 timer. A
// group box lists its children with no terminator. A page control lists each page's children
// followed by 0, here {kButton, 0} and then an empty page's {0}.
TEST(TemplateConversion, PageControlListsItsPagesEachEndedByZero) {
  WindowDescription window = sound_window();
  const auto stored = to_template(window);
  ASSERT_EQ(stored.records.size(), 6u);
  EXPECT_EQ(stored.records[3].children, (std::vector<std::uint32_t>{kButton, 0, 0}));  // page 2 is empty
  EXPECT_EQ(stored.records[1].children, (std::vector<std::uint32_t>{kLabel}));
  EXPECT_TRUE(stored.records[2].children.empty());
}

// The trainer's own windows pass every check (with stand-in pictures and clips).
TEST(TrainerWindows, PassEveryCheck) {
  // Only the start picture is filled, with the two bytes 'B','M'. The checks pass with that and
  // need no real picture data.
  WindowAssets assets;
  assets.start_picture = {'B', 'M'};
  const auto windows = all_windows(assets);
  const auto problems = check_windows(windows);
  // As in the parameterised test, front() is reached only when the expectation fails, that is when
  // problems is not empty.
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
}

}  // namespace
}  // namespace ui::windows
