// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/controls/page_control_widget.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "runtime/controls/look.h"

namespace rt::controls {

namespace {

// Added on both sides, so a tab is its caption's width plus 12 pixels.
constexpr int kTabPadding = 6;   // blank space left and right of a caption
// Keeps a tab with an empty caption wide enough to press.
constexpr int kMinimumTab = 20;

}  // namespace

// A tab wider than the row is clamped to row_width (at least 1), so it fills a row by itself. A
// new row starts only when the current row already holds a tab and the next would overflow. For
// example, widths {50, 60, 40} with row_width 100 give rows {0} and {1, 2}. Since there are two
// rows, tab 0 is stretched to 100. No widths give no rectangles.
std::vector<QRect> layout_tabs(const std::vector<int>& widths, int row_width, int row_height, bool at_bottom,
                               int control_height) {
  // Rows of tab indexes, filled in order.
  std::vector<std::vector<std::size_t>> rows;
  int used = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int w = std::min(widths[i], std::max(row_width, 1));
    if (rows.empty() || (used + w > row_width && used > 0)) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(i);
    used += w;
  }
  std::vector<QRect> rects(widths.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int natural = 0;
    for (std::size_t i : rows[r]) natural += std::min(widths[i], std::max(row_width, 1));
    // A single row keeps its natural widths; stretching applies only when the tabs wrap.
    const int extra = rows.size() > 1 ? std::max(row_width - natural, 0) : 0;
    // At the bottom, row 0 is the lowest row. With row_height 20 and control_height 200, row 0 has
    // top 180 and row 1 has top 160.
    const int top = at_bottom ? control_height - static_cast<int>(r + 1) * row_height
                              : static_cast<int>(r) * row_height;
    int x = 0;
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      const std::size_t i = rows[r][k];
      int w = std::min(widths[i], std::max(row_width, 1));
      // Share the spare width out, the last tab taking the remainder.
      const int n = static_cast<int>(rows[r].size());
      // For example, 7 spare pixels over 3 tabs give 2, 2 and 3.
      w += extra / n + (static_cast<int>(k) == n - 1 ? extra % n : 0);
      rects[i] = QRect(x, top, w, row_height);
      x += w;
    }
  }
  return rects;
}

// The tabs, above the page containers; a press on a tab selects its page.
class PageControlWidget::TabStrip : public QWidget {
 public:
  explicit TabStrip(PageControlWidget& owner) : QWidget(&owner), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(owner_.tab_font_);
    // The rectangles are in the owner's coordinates, so each one is shifted by the strip's
    // position to draw locally.
    const auto rects = owner_.tab_rects();
    const QPoint origin = pos();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      // Shrinking by one pixel keeps drawRect's outline inside the tab.
      const QRect tab = rects[i].translated(-origin).adjusted(0, 0, -1, -1);
      const bool selected = static_cast<int>(i) == owner_.current_;
      painter.fillRect(tab, palette().color(selected ? QPalette::Light : QPalette::Button));
      painter.setPen(palette().color(QPalette::Dark));
      painter.drawRect(tab);
      painter.setPen(palette().color(QPalette::ButtonText));
      painter.drawText(tab, Qt::AlignCenter | Qt::TextSingleLine, owner_.pages_[i].caption);
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) {
      QWidget::mousePressEvent(event);
      return;
    }
    // Converts the press to the owner's coordinates to match tab_rects.
    const QPoint at = event->position().toPoint() + pos();
    const auto rects = owner_.tab_rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (rects[i].contains(at)) {
        owner_.select(static_cast<int>(i));
        event->accept();
        return;
      }
    }
    // A press between tabs is ignored, so Qt passes it on to the parent widget.
    event->ignore();
  }

 private:
  PageControlWidget& owner_;
};

// The strip is a child created before any page, and relayout then sizes it for zero rows.
PageControlWidget::PageControlWidget(QWidget* parent) : QWidget(parent), strip_(new TabStrip(*this)) {
  tab_font_ = default_gui_font();
  relayout();
}

void PageControlWidget::set_tab_font(const QFont& font) {
  tab_font_ = font;
  relayout();
}

void PageControlWidget::set_tabs_at_bottom(bool at_bottom) {
  at_bottom_ = at_bottom;
  relayout();
}

QWidget* PageControlWidget::add_page(const QString& caption) {
  auto* container = new QWidget(this);
  // The container covers the whole control and stays hidden until its page is selected.
  container->setGeometry(rect());
  container->hide();
  pages_.push_back({caption, container});
  // A new tab can add a row, which changes the band and the strip's size.
  relayout();
  return container;
}

QWidget* PageControlWidget::page(int index) const {
  if (index < 0 || index >= page_count()) return nullptr;
  return pages_[static_cast<std::size_t>(index)].container;
}

QString PageControlWidget::caption(int index) const {
  if (index < 0 || index >= page_count()) return {};
  return pages_[static_cast<std::size_t>(index)].caption;
}

void PageControlWidget::set_caption(int index, const QString& caption) {
  if (index < 0 || index >= page_count()) return;
  pages_[static_cast<std::size_t>(index)].caption = caption;
  relayout();
}

void PageControlWidget::select(int index) {
  // Re-selecting the shown page does nothing and does not call on_page_changed. While current_ is
  // -1, page(-1) is null, so there is no old page to hide.
  if (index < 0 || index >= page_count() || index == current_) return;
  if (QWidget* old = page(current_)) old->hide();
  current_ = index;
  QWidget* shown = page(current_);
  shown->setGeometry(rect());
  shown->show();
  // The shown container covers the band too, so the strip is raised to stay visible above it.
  strip_->raise();
  strip_->update();
  update();
  if (on_page_changed) on_page_changed(current_);
}

// The line height of the tab font plus 6 pixels.
int PageControlWidget::row_height() const { return QFontMetrics(tab_font_).height() + 6; }

std::vector<QRect> PageControlWidget::tab_rects() const {
  const QFontMetrics metrics(tab_font_);
  std::vector<int> widths;
  widths.reserve(pages_.size());
  for (const Page& p : pages_) {
    widths.push_back(std::max(metrics.horizontalAdvance(p.caption) + 2 * kTabPadding, kMinimumTab));
  }
  return layout_tabs(widths, width(), row_height(), at_bottom_, height());
}

// Counts the distinct row tops. No pages give 0 rows and a zero-height band.
int PageControlWidget::row_count() const {
  const auto rects = tab_rects();
  std::vector<int> tops;
  for (const QRect& r : rects) tops.push_back(r.top());
  std::sort(tops.begin(), tops.end());
  return static_cast<int>(std::unique(tops.begin(), tops.end()) - tops.begin());
}

// Rows are stacked at exact multiples of row_height from an edge, so this band covers every tab
// rectangle.
QRect PageControlWidget::tab_band() const {
  const int band = row_count() * row_height();
  return at_bottom_ ? QRect(0, height() - band, width(), band) : QRect(0, 0, width(), band);
}

void PageControlWidget::relayout() {
  for (const Page& p : pages_) p.container->setGeometry(rect());
  strip_->setGeometry(tab_band());
  strip_->raise();
  strip_->update();
  update();
}

void PageControlWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// With no pages the band is empty. At the top, QRect(0, 0, w, 0) has bottom -1, so the frame
// starts at 0. At the bottom, the band's top is height(), so the frame ends at height() - 1.
void PageControlWidget::paintEvent(QPaintEvent*) {
  // The page area's frame; the page itself shows the window's background.
  QPainter painter(this);
  const QRect band = tab_band();
  QRect area = rect().adjusted(0, 0, -1, -1);
  if (at_bottom_) {
    area.setBottom(band.top() - 1);
  } else {
    area.setTop(band.bottom() + 1);
  }
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(area);
}

}  // namespace rt::controls
