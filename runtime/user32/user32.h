// SPDX-License-Identifier: GPL-3.0-or-later
// "User32.dll" for the external function table: MessageBoxA and
// MessageBoxTimeoutA as real dialogs. Texts arrive as addresses of
// NUL-terminated GBK texts (0: none); the owner as a window handle of the
// runtime's handle table (0 or unknown: no owner).
#pragma once

#include "platform/external_library.h"

namespace rt::user32 {

const platform::ExternalLibrary& library();

// Makes the library known to the external function binder (and forgets it).
void register_library();
void unregister_library();

}  // namespace rt::user32
