// SPDX-License-Identifier: GPL-3.0-or-later
// One window's icon in the notification area: the shown picture and tip, and
// the clicks on it turned into mouse notifications (see tray_clicks.h). The
// notifications are handed on from the event loop, one by one and in order,
// never from inside Qt's own signal, so that whoever hears them may change or
// remove this icon.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>

#include "runtime/tray/tray_clicks.h"

class QElapsedTimer;
class QIcon;
class QSystemTrayIcon;
class QTimer;

namespace rt::tray {

// Tips are cut to this many characters.
inline constexpr int kTipLength = 62;

// The tip as shown: the text's first 62 characters (whole characters, never
// half of one).
QString tray_tip(const std::string& utf8);

class TrayIcon : public QObject {
 public:
  using Notify = std::function<void(TrayMouse)>;

  // Lives as long as `owner` (the window's widget) at most.
  TrayIcon(QObject* owner, Notify notify);
  ~TrayIcon() override;

  // Shows `icon` (not null) with `tip`, or changes what is shown.
  void show(const QIcon& icon, const QString& tip);

  QSystemTrayIcon* system_icon() const { return icon_; }

  // Called (from the event loop) each time the tray that was there goes away,
  // as when its host ends. Qt puts the icon back by itself when a tray comes.
  // A tray is watched from the time it is seen (at the icon's start, or when
  // tray_available() finds one) until it goes away.
  void on_tray_lost(std::function<void()> lost) { lost_ = std::move(lost); }

  // A tray is there: watch it from now on.
  void tray_seen();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void deliver(const std::vector<TrayMouse>& notifications);
  std::int64_t now_ms() const;

  QSystemTrayIcon* icon_;
  TrayClicks clicks_;
  Notify notify_;
  std::unique_ptr<QElapsedTimer> clock_;
  std::function<void()> lost_;
  QTimer* watch_ = nullptr;
};

// Whether a tray is there right now to show icons in. A tray found here is
// watched by every icon from now on, so that a window hidden to it comes back
// when it goes away.
bool tray_available();

// How often a shown icon looks whether its tray is still there.
inline constexpr int kTrayWatchIntervalMs = 250;

}  // namespace rt::tray
