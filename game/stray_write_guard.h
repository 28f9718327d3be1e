// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the stand-in game's objects for writes the trainer has no business
// making: a copy of every byte of every object is kept, the game's own
// changes are copied into it as they are made, and a check compares the
// memory with the copy everywhere outside the fields the trainer owns.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace game {

// One byte that changed where nobody but the game may change it.
struct StrayByte {
  std::uint32_t address;
  std::uint8_t before;
  std::uint8_t now;
};

class StrayWriteGuard {
 public:
  // Forgets every copy and copies these regions (address, size) as they are now.
  void watch(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& regions);
  // The game itself wrote `size` bytes at the address: the copy follows.
  void note_write(std::uint32_t address, std::uint32_t size);
  // The game moved an object: its copy moves along, so a stray byte carried
  // over in the move is still told apart from the game's own values.
  void move_region(std::uint32_t from, std::uint32_t to, std::uint32_t size);

  // The bytes that differ from the copy, outside the owned bytes and the
  // pages the game has made unreadable.
  std::vector<StrayByte> check(const std::set<std::uint32_t>& owned_bytes,
                               const std::set<std::uint32_t>& unreadable_pages) const;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> copies_;  // by region address
};

}  // namespace game
