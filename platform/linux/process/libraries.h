// SPDX-License-Identifier: GPL-3.0-or-later
// The system libraries of this platform, one function each.
#pragma once

#include "platform/external_library.h"

namespace platform::linux_os {

const ExternalLibrary& kernel32_library();
const ExternalLibrary& shlwapi_library();
const ExternalLibrary& shell32_library();

}  // namespace platform::linux_os
