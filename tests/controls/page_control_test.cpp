// SPDX-License-Identifier: GPL-3.0-or-later
// The page control: tabs in rows inside the control, pages as containers
// whose controls keep their stored coordinates from the control's top-left
// corner, selection by clicking a tab, and nesting.
#include <QPushButton>
#include <QTest>

#include "runtime/controls/look.h"
#include "runtime/controls/page_control_widget.h"
#include "runtime/format/blocks/page_control_block.h"
#include "tests/controls/widget_fixture.h"

namespace controls_test {
namespace {

using rt::controls::PageControlWidget;

// Builds a real nested pair of page controls and checks how they lay out and react to clicks. The
// outer control has its tabs at the bottom, and its first page holds a ten-page member selector,
// whose first page holds one push button. The fixture records each page change the member selector
// reports. The tests check tab rows and bands, how child coordinates map up to the window,
// selection by clicking, and indexes outside the pages. They also check that clicks reach controls
// on a page and that switching the outer page hides the inner control. A final test calls
// layout_tabs directly with small numbers.
const char* const kMemberCaptions[] = {" Arvel ",  " Brisca ", " Corwen ", " Dalimar ", " Estrel ",
                                       " Fiorna ", " Gorrun ", "Halvety",  "Ismere",    "Joralin"};

// A click where the user's would land: on the top-most widget at that point.
void click_at(QWidget* widget, QPoint point) {
  // childAt gives the deepest visible child under the point, so a click over a control on a page
  // reaches that control rather than the page control.
  QWidget* target = widget->childAt(point);
  // Nothing is under the point there, as on a tab area the control paints itself, so the control
  // takes the click.
  if (target == nullptr) target = widget;
  // QTest wants the position in the target's own coordinates, so the point is mapped from the
  // control's coordinates.
  QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(widget, point));
}

class PageControlTest : public WidgetTest {
 protected:
  // The page selector at (15, 16) on the window with its tabs at the bottom,
  // and the member selector at (11, 10) on its first page.
  void SetUp() override {
    WidgetTest::SetUp();
    window->resize(429, 404);
    const QFont tab_font = rt::controls::font_from(rt::format::default_tab_font());
    outer = new PageControlWidget(window.get());
    outer->set_tab_font(tab_font);
    outer->set_tabs_at_bottom(true);
    outer->setGeometry(15, 16, 399, 299);
    outer->add_page(QStringLiteral("         修改人物属性        "));
    outer->add_page(QStringLiteral("        修改特殊数据        "));
    // The member selector lives on the outer control's first page, so it shows and hides with that
    // page.
    members = new PageControlWidget(outer->page(0));
    members->set_tab_font(tab_font);
    members->setGeometry(11, 10, 376, 249);
    // With ten captions, several padded with spaces, the tabs do not fit in one 376-wide row and
    // wrap into two rows.
    for (const char* caption : kMemberCaptions) members->add_page(QString::fromUtf8(caption));
    read_button = new QPushButton(QStringLiteral("读取数据"), members->page(0));
    read_button->setGeometry(26, 209, 80, 24);
    // Both selections happen before on_page_changed is set, so they log nothing and `changes`
    // starts empty.
    outer->select(0);
    members->select(0);
    members->on_page_changed = [this](int page) { changes.push_back(page); };
    show_window();
  }

  PageControlWidget* outer = nullptr;
  PageControlWidget* members = nullptr;
  QPushButton* read_button = nullptr;
  std::vector<int> changes;
};

TEST_F(PageControlTest, TheTenMemberTabsWrapIntoTwoRowsInsideTheControl) {
  EXPECT_EQ(members->row_count(), 2);
  const QRect area(QPoint(0, 0), members->size());
  // Tab rects are in the control's own coordinates, so each one must lie inside (0, 0, width,
  // height).
  for (const QRect& tab : members->tab_rects()) EXPECT_TRUE(area.contains(tab)) << tab.x() << "," << tab.y();
  // The member pages' controls start at top 65, below both rows.
  EXPECT_LE(members->tab_band().bottom(), 65);
  EXPECT_EQ(outer->row_count(), 1);
}

TEST_F(PageControlTest, StoredCoordinatesCountFromThePageControlsTopLeft) {
  EXPECT_EQ(read_button->mapTo(members, QPoint(0, 0)), QPoint(26, 209));
  // The offsets add up to (52, 235): 15 + 11 + 26 and 16 + 10 + 209. Each level adds only its own
  // geometry, so pages add no offset.
  EXPECT_EQ(read_button->mapTo(window.get(), QPoint(0, 0)), QPoint(15 + 11 + 26, 16 + 10 + 209));
}

TEST_F(PageControlTest, TheOuterTabsAtTheBottomLeaveTheNestedControlUncovered) {
  const QRect band = outer->tab_band();
  // QRect::bottom() is top + height - 1, so a band that reaches the last pixel row has bottom
  // height - 1.
  EXPECT_EQ(band.bottom(), outer->height() - 1);
  // The member selector's bottom is 10 + 249 - 1 = 258, which must lie above where the outer tabs
  // begin.
  EXPECT_LT(members->geometry().bottom(), band.top());
}

TEST_F(PageControlTest, ClickingATabShowsItsPageAndTellsTheParent) {
  const QRect fourth = members->tab_rects()[3];
  click_at(members, fourth.center());
  EXPECT_EQ(members->current(), 3);
  EXPECT_TRUE(members->page(3)->isVisible());
  EXPECT_FALSE(members->page(0)->isVisible());
  // The button is hidden with its page, though it was never hidden itself.
  EXPECT_FALSE(read_button->isVisible());
  EXPECT_EQ(changes, std::vector<int>{3});
  EXPECT_EQ(outer->current(), 0) << "the outer control is not affected";

  const QRect ninth = members->tab_rects()[8];
  click_at(members, ninth.center());
  EXPECT_EQ(members->current(), 8);
  // The vector is wrapped in parentheses because the comma inside its braces would otherwise split
  // the macro's arguments.
  EXPECT_EQ(changes, (std::vector<int>{3, 8}));
}

TEST_F(PageControlTest, AnIndexOutsideThePagesIsIgnored) {
  // With ten pages the valid indexes are 0 to 9, so 10 and -1 both fall outside.
  members->select(10);
  members->select(-1);
  EXPECT_EQ(members->current(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(read_button->isVisible());
}

TEST_F(PageControlTest, ControlsOnAPageTakeTheirOwnClicks) {
  int clicked = 0;
  QObject::connect(read_button, &QPushButton::clicked, [&] { ++clicked; });
  // (66, 221) is the button's centre in the member selector's coordinates: its left and top plus
  // half of 80 by 24.
  click_at(members, QPoint(26 + 40, 209 + 12));
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(members->current(), 0);
}

TEST_F(PageControlTest, SwitchingTheOuterPageHidesTheWholeMemberSelector) {
  click_at(outer, outer->tab_rects()[1].center());
  EXPECT_EQ(outer->current(), 1);
  EXPECT_FALSE(members->isVisible());
  click_at(outer, outer->tab_rects()[0].center());
  // The member selector kept page 0 as current while hidden, so showing the outer page again shows
  // the button.
  EXPECT_TRUE(read_button->isVisible());
}

TEST(TabLayout, RowsFillInOrderAndStretchWhenThereAreSeveral) {
  // Tabs that fit in one row keep their own widths and sit side by side from the left.
  const auto one_row = rt::controls::layout_tabs({50, 60}, 300, 20, false, 200);
  EXPECT_EQ(one_row[0], QRect(0, 0, 50, 20));
  EXPECT_EQ(one_row[1], QRect(50, 0, 60, 20));

  const auto two_rows = rt::controls::layout_tabs({100, 100, 100, 100}, 250, 20, false, 200);
  // Two 100-wide tabs fit in 250 and a third does not, so each row holds two tabs stretched to 250
  // / 2 = 125.
  EXPECT_EQ(two_rows[1], QRect(125, 0, 125, 20));
  EXPECT_EQ(two_rows[2], QRect(0, 20, 125, 20));

  const auto at_bottom = rt::controls::layout_tabs({100, 100, 100}, 250, 20, true, 200);
  // With tabs at the bottom, the first row sits at 200 - 20 = 180 and the next row stacks above it
  // at 160.
  EXPECT_EQ(at_bottom[0].top(), 180);
  EXPECT_EQ(at_bottom[2].top(), 160);

  // A tab wider than the control is cut to the control's width.
  const auto wide = rt::controls::layout_tabs({500}, 250, 20, false, 200);
  EXPECT_EQ(wide[0], QRect(0, 0, 250, 20));
}

}  // namespace
}  // namespace controls_test
