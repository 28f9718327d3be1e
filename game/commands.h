// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game's line protocol, one command a line, one answer a line:
// "ok" followed by what was asked for, or "error" followed by the reason.
//
//   get <value>                 value: money | battle | pos1_x | pos1_y | pos2_x | pos2_y
//   get <slot> <field>          slot 0..10; field: stamina stamina_max qi qi_max essence force
//                               inner_power sturdiness guard speed level experience element encounter
//   set <value> <number>        set <slot> <field> <number>   (decimal, or hexadecimal with 0x)
//   addr <link>                 address of an object: root battle_pointer root_object second table member<slot>
//                               battle position1 position1_target position2 (answer 0x... )
//   move <slot> [address]       a new member object for the slot (answer its address)
//   root clear | root restore   empty the root pointer at 0x640D80, or put it back
//   protect <link> none|read|write   make a link's page unreadable, read-only, or normal again
//   drift on [milliseconds] | drift off   stamina drops and encounter fields count up
//   guard check                 "ok clean", or "ok stray" and <address> <before> <after> for each byte
//                               changed outside the fields the trainer may write (own changes excepted)
//   guard reset                 take the objects as they are now as the reference for "guard check"
//   report                      every value, as name=value pairs on one line
//   pid                         the game's process id
//   window                      the X window's id (with --window; "error no window" without)
//   window pid off | window pid on   take the window's _NET_WM_PID away (as a plain X program that
//                               names no process), or name the game's process there again
//   keys                        the keys that reached the window: their count, then each keysym (0x...)
//   env <name>                  the value of one of its environment variables ("ok =<value>"), or
//                               "ok unset" (what a launcher's environment gave the game)
//   quit [status]               answer "ok bye" and end, with the exit status (0 to 255; 0 if none)
//   exec <path>                 answer "ok", then turn into the program at the path (an absolute path to an
//                               executable file), which keeps the process id and standard streams: the stand-in
//                               game linked under another name is another program of the same layout
#pragma once

#include <string>
#include <string_view>

#include "game/world.h"

namespace game {

class GameWindow;

struct Session {
  World& world;
  GameWindow* window = nullptr;  // with --window
  bool quit = false;
  int exit_status = 0;  // with quit: the status the game ends with
  std::string exec_path;  // with quit: the program the process turns into instead of ending
  int drift_interval_ms = 0;  // 0: no drift
};

std::string run_command(Session& session, std::string_view line);

}  // namespace game
