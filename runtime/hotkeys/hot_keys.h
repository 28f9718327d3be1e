// SPDX-License-Identifier: GPL-3.0-or-later
// The process's hot keys as the runtime uses them: one bookkeeping state and
// the system's key layer, shared by register_hot_key and unregister_hot_key
// (runtime/api.h). A press of a registered key sends the target Label its
// feedback message (identifier, 0), which raises its feedback event.
#pragma once

#include <cstdint>

#include "runtime/hotkeys/hot_key_state.h"

namespace rt::hotkeys {

const HotKeyState& state();

// What the key layer reports for a press: tells the target Label, if the
// identifier is one of ours and the Label still exists.
void key_pressed(std::int32_t identifier);

// Gives every key back to the system; for the runtime's shutdown.
void release_all();

// Library 5's notification routine: on the shutdown request (6) every key is
// given back; other requests need nothing.
void library_notify(int request);

// Forgets the bookkeeping and gives every key back, so that a test can start
// afresh in the same process.
void reset();

}  // namespace rt::hotkeys
