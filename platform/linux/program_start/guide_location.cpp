// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_start/guide_location.h"

namespace platform {

// The install's documentation folder (packaging/CMakeLists.txt) and the
// Debian package's.
GuideLocation guide_location() {
  return GuideLocation{"share/doc/veldaran3-trainer/README.html", "/usr/share/doc/veldaran3-trainer/",
                       "Debian package"};
}

}  // namespace platform
