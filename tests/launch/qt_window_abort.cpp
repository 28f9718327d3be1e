// SPDX-License-Identifier: GPL-3.0-or-later
// A library to preload that ends any program that connects to the X server
// (as a Qt program does when it opens its windows) with abort(), standing in
// for a launcher's overlay that is meant for the game and crashes other
// graphical programs. Loading it alone harms nothing: a program that opens no
// window, such as the stand-in game, runs as usual.
#include <cstdlib>

extern "C" {

void* XOpenDisplay(const char*) { std::abort(); }
void* xcb_connect(const char*, int*) { std::abort(); }

}
