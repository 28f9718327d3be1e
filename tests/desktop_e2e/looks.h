// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the trainer's windows compared with reference pictures of
// ours. Fonts and pictures are fixed, so a window looks the same on every run
// up to small differences of anti-aliasing: a pixel counts as different when
// one of its colour channels is off by more than a tolerance, and a window
// matches while the different pixels stay within a small share of its area.
#pragma once

#include <string>

#include "tests/desktop_e2e/desktop.h"

namespace desktop {

struct Difference {
  bool same_size = false;
  long differing = 0;  // pixels beyond the channel tolerance
  long total = 0;
  int worst = 0;  // largest channel difference seen
  bool within_budget() const;
};

// A part of a window left out of the comparison, in window coordinates.
struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// With `only` given (a width above 0), only that part is compared, and the
// share of differing pixels is of that part.
Difference compare_pictures(const std::string& actual_path, const std::string& reference_path,
                            const Region& ignored = {}, const Region& only = {});

// Screenshots `window` until it matches the reference `name`.png, or a
// deadline passes (a window may still be drawing when it is first mapped).
// Gives an empty text on a match, else what differed and where the last
// screenshot and the reference are. With TRAINER_UPDATE_REFERENCES=1 set,
// waits for the window to stop changing and stores it as the new reference.
// `ignored` leaves out a part that depends on the machine (the status line
// turns green when any program named like the game runs).
std::string check_look(Desktop& desktop, const Window& window, const std::string& name,
                       const Region& ignored = {});
// The same for one part of the window alone (such as a line that shows its
// own text again), against the same part of the reference.
std::string check_part_look(Desktop& desktop, const Window& window, const std::string& name, const Region& part);

// Counts pixels of a screenshot region whose colour is mostly `r,g,b`-ish:
// each channel within 60 of the given one. Coordinates in the window.
long pixels_like(Desktop& desktop, const Window& window, int x, int y, int width, int height, int r, int g, int b);

}  // namespace desktop
