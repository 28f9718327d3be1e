// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares the fonts on a second thread while the program starts.
//
// Qt's font database on Linux and the BSDs rests on fontconfig, which parses
// its XML configuration and loads its font caches when the first text needs a
// font; then Qt lists every installed font into its database. Both lie on the
// way to the first painted window, several milliseconds together, while the
// reading of the window templates and the making of the first window's
// widgets need no fonts: the two run side by side.
//
// The work starts once the application object exists, not before: the
// toolkit's own start is a chain of round trips to the X server, and a busy
// second thread beside it (on a machine with two cores, beside the X server
// too) delays every one of those replies by more than it gains.
#pragma once

#include <thread>

namespace rt {

class FontPreload {
 public:
  FontPreload() = default;
  // To be called once the application object exists: fills Qt's font
  // database on the second thread (the database serialises its users, so
  // whoever needs a font first waits for it).
  void application_started();
  // Waits for the second thread; to be called before the application object goes.
  void wait();
  ~FontPreload() { wait(); }
  FontPreload(const FontPreload&) = delete;
  FontPreload& operator=(const FontPreload&) = delete;

 private:
  std::thread helper_;
};

}  // namespace rt
