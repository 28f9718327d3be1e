// SPDX-License-Identifier: GPL-3.0-or-later
// The member pages: reading, writing and maxing a party member's statistics,
// locking them, and writing experience. One routine per handler, taking the
// member page (1 to 10); the handler table registers each under its ten names.
#pragma once

namespace trainer {

void read_member_stats(int page);
void write_member_stats(int page);  // writes, or toggles the lock while the lock box is ticked
void fill_member_max(int page);
void lock_box_changed_member(int page);
void lock_tick_member(int page);
void write_member_experience(int page);

}  // namespace trainer
