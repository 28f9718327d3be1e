// Prepares the fonts on a second thread while the program starts.
//
// Qt's font database on Linux and the BSDs rests on fontconfig, which parses
// its XML configuration and loads its font caches when the first text needs a
// font; then Qt lists every installed font into its database. Both lie on the
// way to the first painted window, a few milliseconds each, while the start of
// the toolkit (the X connection, the platform plugin) and the reading of the
// window templates need no fonts: the two can run side by side on two cores.
#pragma once

#include <thread>

namespace rt {

class FontPreload {
 public:
  // Starts reading fontconfig's configuration; does nothing where there is no
  // fontconfig.
  FontPreload();
  // To be called once the application object exists: waits for the
  // configuration, then fills Qt's font database on the second thread (the
  // database serialises its users, so whoever needs a font first waits for it).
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
