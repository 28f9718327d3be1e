// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/stray_write_guard.h"

#include <cstring>

namespace game {
namespace {

constexpr std::uint32_t kPage = 4096;

// Turns a 32-bit address into a pointer into this process. The pointer is volatile, so every byte
// is really read even though other processes may have changed it.
const volatile std::uint8_t* bytes_at(std::uint32_t address) {
  return reinterpret_cast<const volatile std::uint8_t*>(static_cast<std::uintptr_t>(address));
}

}  // namespace

// Copies are keyed by start address, so a region given twice keeps only its last copy. Every
// region must be readable while this runs.
void StrayWriteGuard::watch(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& regions) {
  copies_.clear();
  for (const auto& [address, size] : regions) {
    std::vector<std::uint8_t> copy(size);
    for (std::uint32_t i = 0; i < size; ++i) copy[i] = bytes_at(address)[i];
    copies_[address] = std::move(copy);
  }
}

// Each copy that covers a written byte takes that byte's current value. A write that spans two
// regions updates both.
void StrayWriteGuard::note_write(std::uint32_t address, std::uint32_t size) {
  for (auto& [start, copy] : copies_) {
    for (std::uint32_t a = address; a < address + size; ++a) {
      if (a >= start && a - start < copy.size()) copy[a - start] = bytes_at(a)[0];
    }
  }
}

void StrayWriteGuard::move_region(std::uint32_t from, std::uint32_t to, std::uint32_t size) {
  const auto found = copies_.find(from);
  // With no copy at the old place, the new place is copied as it is now, so nothing carried over
  // can be told apart there.
  if (found == copies_.end()) {
    copies_[to] = std::vector<std::uint8_t>(size);
    for (std::uint32_t i = 0; i < size; ++i) copies_[to][i] = bytes_at(to)[i];
    return;
  }
  // The old copy keeps its reference bytes under the new address.
  std::vector<std::uint8_t> copy = std::move(found->second);
  copies_.erase(found);
  copies_[to] = std::move(copy);
}

std::vector<StrayByte> StrayWriteGuard::check(const std::set<std::uint32_t>& owned_bytes,
                                              const std::set<std::uint32_t>& unreadable_pages) const {
  std::vector<StrayByte> strays;
  for (const auto& [start, copy] : copies_) {
    for (std::uint32_t i = 0; i < copy.size(); ++i) {
      const std::uint32_t address = start + i;
      // Skipping an unreadable page avoids touching it. i lands on the page's last byte and the
      // loop's ++i moves to the next page; at 0x10010, for example, i grows by 0xFEF so the next
      // address is 0x11000.
      if (unreadable_pages.contains(address & ~(kPage - 1))) {
        i += kPage - 1 - (address & (kPage - 1));  // on to the next page
        continue;
      }
      if (owned_bytes.contains(address)) continue;
      const std::uint8_t now = bytes_at(address)[0];
      if (now != copy[i]) strays.push_back({address, copy[i], now});
    }
  }
  return strays;
}

}  // namespace game
