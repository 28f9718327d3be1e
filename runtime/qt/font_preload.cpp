// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/font_preload.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace rt {

void FontPreload::application_started() {
  wait();
  // Without a thread to be had nothing is prepared ahead and the toolkit
  // does it all itself, later.
  try {
    helper_ = std::thread([] { QFontDatabase::families(); });
  } catch (const std::system_error&) {
  }
}

void FontPreload::wait() {
  if (helper_.joinable()) helper_.join();
}

}  // namespace rt
