// SPDX-License-Identifier: GPL-3.0-or-later
// The page control: a row (or several rows) of tabs and one container per
// page that holds that page's controls. Every container covers the whole
// control, so a control stored at (x, y) on a page lies at (x, y) from the
// page control's own top-left corner; the tabs are drawn above the
// containers. Tabs that do not fit in one row wrap into further rows.
#pragma once

#include <functional>
#include <vector>

#include <QFont>
#include <QWidget>

namespace rt::controls {

// Where each tab goes: tabs of the given widths fill rows of `row_width`
// in order; a tab that does not fit starts a new row. When there is more than
// one row, every row is stretched to the full width. Rows stack downwards
// from the top, or upwards from `control_height` when the tabs are at the
// bottom.
std::vector<QRect> layout_tabs(const std::vector<int>& widths, int row_width, int row_height,
                               bool at_bottom, int control_height);

class PageControlWidget : public QWidget {
 public:
  explicit PageControlWidget(QWidget* parent = nullptr);

  void set_tab_font(const QFont& font);
  void set_tabs_at_bottom(bool at_bottom);

  // Adds a page with its caption; returns its container.
  QWidget* add_page(const QString& caption);
  int page_count() const { return static_cast<int>(pages_.size()); }
  QWidget* page(int index) const;
  QString caption(int index) const;
  void set_caption(int index, const QString& caption);

  int current() const { return current_; }
  // Shows the page; an index outside the pages is ignored. Tells
  // on_page_changed when the shown page changes.
  void select(int index);

  // The tabs' rectangles, in the page control's coordinates.
  std::vector<QRect> tab_rects() const;
  int row_count() const;
  // The band the tabs take (all rows).
  QRect tab_band() const;

  std::function<void(int page)> on_page_changed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class TabStrip;
  struct Page {
    QString caption;
    QWidget* container;
  };

  int row_height() const;
  void relayout();

  std::vector<Page> pages_;
  TabStrip* strip_;
  QFont tab_font_;
  bool at_bottom_ = false;
  int current_ = -1;
};

}  // namespace rt::controls
