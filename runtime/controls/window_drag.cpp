/*
 * Moves a control's top-level window while the left button stays held after a press on that
 * control. start_window_drag first asks the window system to move the window. Only if that is
 * refused does it attach a ManualDrag event filter to the control. The filter repositions the
 * window on each left-button move and removes itself on release.
 */
#include "runtime/controls/window_drag.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace rt::controls {

namespace {

// Follows the pointer while the button is held, then removes itself.
class ManualDrag : public QObject {
 public:
  // The control is set as the QObject parent, so the filter is destroyed with the control if no
  // release ever comes.
  ManualDrag(QWidget& source, QPoint grab_offset) : QObject(&source), offset_(grab_offset) {
    source.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    if (event->type() == QEvent::MouseMove) {
      auto* move = static_cast<QMouseEvent*>(event);
      if (move->buttons() & Qt::LeftButton) {
        // The move event is consumed so the control does not handle it as well. The window's
        // corner stays at the same offset from the pointer as at the press.
        widget->window()->move(move->globalPosition().toPoint() - offset_);
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      // The release itself is not consumed, so the control still sees it.
      widget->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPoint offset_;
};

}  // namespace

void start_window_drag(QWidget& source, const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton) return;
  QWidget* top = source.window();
  if (QWindow* handle = top->windowHandle(); handle && handle->startSystemMove()) return;
  // The offset is taken from the press, e.g. press at (300,200) with the window at (250,150) gives
  // (50,50). A later move to (310,205) puts the window at (260,155).
  new ManualDrag(source, press.globalPosition().toPoint() - top->pos());
}

}  // namespace rt::controls
