// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/tray/tray_pointer.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QWidget>

#include <xcb/xcb.h>

#include "tests/support/x_session.h"

namespace testx {

rt::Value icon_file() {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(QColor(0, 128, 0));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "ico").write(image);
  const QByteArray& data = buffer.data();
  return rt::Value::byte_set(rt::ByteBlock::copy_of(
      {reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())}));
}

namespace {

bool is_tray_icon_widget(const QObject* object) {
  return std::string(object->metaObject()->className()) == "QSystemTrayIconSys";
}

// Sees the pointer enter the icon's widget.
struct PointerWatch : QObject {
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter && is_tray_icon_widget(watched)) over_icon = true;
    return false;
  }
  bool over_icon = false;
};

int field(const std::string& text, const std::string& name) {
  const std::size_t at = text.find(name);
  return at == std::string::npos ? 0 : std::stoi(text.substr(at + name.size()));
}

}  // namespace

std::string missing_tray_tools() {
  return test_support::missing_tools(
      {{"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"trayer", "trayer"}, {"xwininfo", "x11-utils"}});
}

void process_events() {
  QCoreApplication::processEvents();
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) xcb_flush(x11->connection());
}

bool point_at_tray_icon(const std::string& display, std::string* error) {
  PointerWatch pointer;
  QCoreApplication::instance()->installEventFilter(&pointer);
  struct Uninstall {
    PointerWatch& p;
    ~Uninstall() { QCoreApplication::instance()->removeEventFilter(&p); }
  } uninstall{pointer};

  // The icon's own window, as the X server sees it, once the host has embedded
  // and mapped it. Qt may make the window anew when the tray appears, so it is
  // looked up afresh each time.
  std::string info;
  const bool embedded = wait_until(
      [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (!is_tray_icon_widget(w) || !w->internalWinId()) continue;
          info = output_of({"xwininfo", "-id", std::to_string(w->internalWinId())}, display, process_events);
          if (info.find("Map State: IsViewable") != std::string::npos) return true;
        }
        return false;
      },
      process_events);
  if (!embedded) {
    *error = "the icon was not embedded: " + info;
    return false;
  }
  const int x = field(info, "Absolute upper-left X:"), y = field(info, "Absolute upper-left Y:");
  const std::string cx = std::to_string(x + field(info, "Width:") / 2);
  const std::string cy = std::to_string(y + field(info, "Height:") / 2);
  // Without --sync, which can wait for a movement that never comes; the pointer
  // is seen to arrive instead, by the server and then by Qt.
  if (run_while({"xdotool", "mousemove", cx, cy}, display, process_events) != 0) {
    *error = "xdotool mousemove failed";
    return false;
  }
  const bool arrived = wait_until(
      [&] {
        return output_of({"xdotool", "getmouselocation"}, display, process_events)
                   .rfind("x:" + cx + " y:" + cy + " ", 0) == 0;
      },
      process_events);
  if (!arrived || !wait_until([&] { return pointer.over_icon; }, process_events)) {
    *error = "the pointer did not reach the icon";
    return false;
  }
  return true;
}

}  // namespace testx
