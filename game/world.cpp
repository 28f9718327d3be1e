// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/world.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <stdexcept>

namespace game {
namespace {

constexpr std::uint32_t kPage = 4096;

// For example, 0x640D80 gives 0x640000.
std::uint32_t page_of(std::uint32_t address) { return address & ~(kPage - 1); }

int protection(Access access) {
  // Maps each Access to mprotect flags. An out-of-range value falls through to PROT_NONE.
  switch (access) {
    case Access::none:
      return PROT_NONE;
    case Access::read:
      return PROT_READ;
    case Access::read_write:
      return PROT_READ | PROT_WRITE;
  }
  return PROT_NONE;
}

// Maps zeroed pages exactly at the address, never over something already there.
void* map_exactly(std::uint32_t address, std::uint32_t size) {
  void* wanted = reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
  // MAP_FIXED_NOREPLACE fails, rather than replacing a mapping, when anything already occupies the
  // range.
  void* got = mmap(wanted, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  if (got == MAP_FAILED) return nullptr;
  if (got != wanted) {  // kernels before 4.17 take the flag as a mere hint
    munmap(got, size);
    return nullptr;
  }
  return got;
}

// Takes only unsigned decimal digits covering the whole text, in the range 0 to kPartySlots - 1.
// "03" is accepted; "+3", "-1" and "" are not.
std::optional<int> parse_slot(std::string_view text) {
  int slot = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), slot);
  if (error != std::errc() || end != text.data() + text.size() || slot < 0 || slot >= kPartySlots) return std::nullopt;
  return slot;
}

}  // namespace

// The fixed pages are mapped first, and construction throws if they are taken. The objects are
// allocated next and then linked as chains: the root pointer leads to root_object_, root_object_ +
// 0x50 to second_, second_ + 0x1B8C to table_, and table_ + 4 * slot to each member.
World::World() {
  // The fixed pages hold the battle pointer and, in the page after it, the
  // position pointers and the root.
  if (map_exactly(page_of(kBattlePointerAddress), kPage) == nullptr ||
      map_exactly(page_of(kRootPointerAddress), kPage) == nullptr) {
    throw std::runtime_error(std::string("cannot map the game's fixed pages: ") + std::strerror(errno));
  }
  // allocate throws if the low 2 GB has no room.
  root_object_ = allocate(kPage);
  second_ = allocate(0x2000);
  table_ = allocate(kPage);
  for (int slot = 0; slot < kPartySlots; ++slot) members_[slot] = allocate(kPage);
  battle_ = allocate(0x4000);
  position1_ = allocate(kPage);
  position1_target_ = allocate(kPage);
  position2_ = allocate(kPage);

  set(kRootPointerAddress, static_cast<std::int32_t>(root_object_));
  set(root_object_ + 0x50, static_cast<std::int32_t>(second_));
  set(second_ + 0x4, 12345);  // money
  set(second_ + 0x1B8C, static_cast<std::int32_t>(table_));
  for (int slot = 0; slot < kPartySlots; ++slot) {
    const std::uint32_t member = members_[slot];
    set(table_ + 4 * slot, static_cast<std::int32_t>(member));
    // Plausible values, different for every member.
    const std::int32_t k = slot;
    const std::int32_t stamina_max = 320 + 57 * k;
    const std::int32_t qi_max = 120 + 13 * k;
    // The values are indexed in kMemberFields order, so the two must keep the same length and
    // order. For slot 2, for example, stamina_max is 434, stamina 416, qi_max 146, qi 138, and the
    // last two values are 2 and 0.
    const std::int32_t values[] = {stamina_max - 9 * k, stamina_max, qi_max - 4 * k, qi_max, 480 + 31 * k,
                                   42 + 7 * k,          37 + 6 * k,  30 + 5 * k,     26 + 4 * k, 45 + 3 * k,
                                   6 + 3 * k,           250 + 1000 * k, k % 6,       0};
    for (std::size_t f = 0; f < kMemberFields.size(); ++f) set(member + kMemberFields[f].offset, values[f]);
  }
  set(kBattlePointerAddress, static_cast<std::int32_t>(battle_));
  set(kPosition1PointerAddress, static_cast<std::int32_t>(position1_));
  set(position1_ + 0x32C, static_cast<std::int32_t>(position1_target_));
  set(position1_target_ + 0x4, 1200);
  set(position1_target_ + 0x8, 860);
  set(kPosition2PointerAddress, static_cast<std::int32_t>(position2_));
  set(position2_ + 0x68, 352);
  set(position2_ + 0x6C, 418);
  // The reference is taken last, so the values just written are its starting state. Before this
  // the guard has no copies, and the writes above note nothing.
  reset_guard();
}

// Each fixed page is watched whole, and every object with its full mapped size. Members come last,
// at their current addresses after any move.
std::vector<std::pair<std::uint32_t, std::uint32_t>> World::regions() const {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> all = {
      {page_of(kBattlePointerAddress), kPage}, {page_of(kRootPointerAddress), kPage}, {root_object_, kPage},
      {second_, 0x2000}, {table_, kPage}, {battle_, 0x4000}, {position1_, kPage}, {position1_target_, kPage},
      {position2_, kPage}};
  for (const std::uint32_t member : members_) all.emplace_back(member, kPage);
  return all;
}

void World::reset_guard() {
  // Unreadable pages cannot be copied; they are made readable for the copy
  // and given back their protection right after.
  for (const auto& [page, access] : page_access_) {
    // Only pages with no access are lifted; read-only pages can be copied as they are.
    if (access == Access::none) mprotect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(page)), kPage, PROT_READ);
  }
  guard_.watch(regions());
  for (const auto& [page, access] : page_access_) {
    if (access == Access::none) mprotect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(page)), kPage, PROT_NONE);
  }
}

// Each value the trainer may write owns its 4 bytes: the six named values and every field of every
// member. value_address always finds those six names, so the dereference has a value.
std::vector<StrayByte> World::stray_writes() const {
  std::set<std::uint32_t> owned;
  auto own = [&owned](std::uint32_t address) {
    for (std::uint32_t i = 0; i < 4; ++i) owned.insert(address + i);
  };
  for (const char* name : {"money", "battle", "pos1_x", "pos1_y", "pos2_x", "pos2_y"}) own(*value_address(name));
  for (const std::uint32_t member : members_) {
    for (const MemberFieldPlace& place : kMemberFields) own(member + place.offset);
  }
  std::set<std::uint32_t> unreadable;
  for (const auto& [page, access] : page_access_) {
    // These pages are passed on so that check skips them instead of reading them.
    if (access == Access::none) unreadable.insert(page);
  }
  return guard_.check(owned, unreadable);
}

// With a place given, failure returns 0, which move_member tests for. Without one, failure throws.
std::uint32_t World::allocate(std::uint32_t size, std::optional<std::uint32_t> at) {
  if (at) {
    if (map_exactly(*at, size) == nullptr) return 0;
    return *at;
  }
  // MAP_32BIT keeps the object in the low 2 GB, where a 32-bit pointer reaches it.
  void* got = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (got == MAP_FAILED) throw std::runtime_error(std::string("cannot map a game object: ") + std::strerror(errno));
  // MAP_32BIT keeps the pointer within 32 bits, so the cast loses nothing.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(got));
}

Access World::access_at(std::uint32_t address) const {
  const auto it = page_access_.find(page_of(address));
  // Only protect adds entries, so any page not listed is normal read-write.
  return it == page_access_.end() ? Access::read_write : it->second;
}

// raw checks nothing. get, set and drift check access_at before touching memory.
std::int32_t World::raw(std::uint32_t address) const {
  // Volatile: the trainer changes these values from outside the process.
  return *reinterpret_cast<const volatile std::int32_t*>(static_cast<std::uintptr_t>(address));
}

std::optional<std::int32_t> World::get(std::uint32_t address) const {
  // Address 0 stands for a missing object. Read-only pages are still read.
  if (address == 0 || access_at(address) == Access::none) return std::nullopt;
  return raw(address);
}

bool World::set(std::uint32_t address, std::int32_t value) {
  // Only normal pages are written. Each successful write is noted, so the guard's reference
  // follows the game's own changes.
  if (address == 0 || access_at(address) != Access::read_write) return false;
  *reinterpret_cast<volatile std::int32_t*>(static_cast<std::uintptr_t>(address)) = value;
  guard_.note_write(address, 4);
  return true;
}

std::optional<std::uint32_t> World::value_address(std::string_view name) const {
  // Named values are fixed offsets into their objects. Anything else must be "<slot> <field>"; "3
  // stamina", for example, gives members_[3] plus the stamina offset.
  if (name == "money") return second_ + 0x4;
  if (name == "battle") return battle_ + 0x3300;
  if (name == "pos1_x") return position1_target_ + 0x4;
  if (name == "pos1_y") return position1_target_ + 0x8;
  if (name == "pos2_x") return position2_ + 0x68;
  if (name == "pos2_y") return position2_ + 0x6C;
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  const std::optional<int> slot = parse_slot(name.substr(0, blank));
  if (!slot) return std::nullopt;
  const std::string_view field = name.substr(blank + 1);
  for (const MemberFieldPlace& place : kMemberFields) {
    if (place.name == field) return members_[*slot] + place.offset;
  }
  return std::nullopt;
}

std::optional<std::uint32_t> World::object_address(std::string_view link) const {
  if (link == "root") return kRootPointerAddress;
  if (link == "battle_pointer") return kBattlePointerAddress;
  if (link == "root_object") return root_object_;
  if (link == "second") return second_;
  if (link == "table") return table_;
  if (link == "battle") return battle_;
  if (link == "position1") return position1_;
  if (link == "position1_target") return position1_target_;
  if (link == "position2") return position2_;
  if (link.starts_with("member")) {
    // "member10" gives slot 10. A bare "member" hands an empty text to parse_slot, which fails.
    if (const std::optional<int> slot = parse_slot(link.substr(6))) return members_[*slot];
  }
  return std::nullopt;
}

std::optional<std::uint32_t> World::move_member(int slot, std::optional<std::uint32_t> at) {
  if (slot < 0 || slot >= kPartySlots) return std::nullopt;
  const std::uint32_t old_member = members_[slot];
  // The old object must be readable for the copy, and the table writable for the new pointer.
  if (access_at(old_member) == Access::none || access_at(table_) != Access::read_write) return std::nullopt;
  // A given place must be a whole page and not address 0.
  if (at && (*at % kPage != 0 || *at == 0)) return std::nullopt;
  const std::uint32_t fresh = allocate(kPage, at);
  if (fresh == 0) return std::nullopt;
  // The whole page is copied, so every field and any stray byte keep their values at the new
  // address.
  std::memcpy(reinterpret_cast<void*>(static_cast<std::uintptr_t>(fresh)),
              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(old_member)), kPage);
  guard_.move_region(old_member, fresh, kPage);
  members_[slot] = fresh;
  set(table_ + 4 * static_cast<std::uint32_t>(slot), static_cast<std::int32_t>(fresh));
  // Unmapped only after the new object exists, so the new one never reuses the old address.
  munmap(reinterpret_cast<void*>(static_cast<std::uintptr_t>(old_member)), kPage);
  // The new mapping is normal read-write, so any protection of the old page is forgotten.
  page_access_.erase(old_member);
  return fresh;
}

void World::clear_root() {
  // Only a non-zero root is saved, so clearing twice still keeps the real root for restore.
  if (const std::optional<std::int32_t> root = get(kRootPointerAddress); root && *root != 0) saved_root_ = *root;
  set(kRootPointerAddress, 0);
}

// With nothing saved, restore falls back to root_object_. Both calls write through set and so do
// nothing while the page is protected.
void World::restore_root() { set(kRootPointerAddress, saved_root_ != 0 ? saved_root_ : static_cast<std::int32_t>(root_object_)); }

bool World::protect(std::string_view link, Access access) {
  const std::optional<std::uint32_t> object = object_address(link);
  if (!object) return false;
  // The whole object: the second object and the battle object span several pages.
  const std::uint32_t size = link == "second" ? 0x2000 : link == "battle" ? 0x4000 : kPage;
  const std::uint32_t first = page_of(*object);
  // If mprotect fails, page_access_ stays as it was.
  if (mprotect(reinterpret_cast<void*>(static_cast<std::uintptr_t>(first)), size, protection(access)) != 0) return false;
  for (std::uint32_t page = first; page < first + size; page += kPage) {
    // Lifting protection removes entries, so the map lists only pages that are not normal.
    // access_at and reset_guard rely on that.
    if (access == Access::read_write) {
      page_access_.erase(page);
    } else {
      page_access_[page] = access;
    }
  }
  return true;
}

void World::drift() {
  for (const std::uint32_t member : members_) {
    // Members that are not normal are skipped, so raw never reads an unreadable page and set is
    // not refused.
    if (access_at(member) != Access::read_write) continue;
    const std::int32_t stamina = raw(member + 0x5B4);
    // The field at 0x5B4 goes down by one per call and stops at zero; the field at 0xEC goes up by
    // one. Both writes go through set, so the guard takes them as the game's own.
    if (stamina > 0) set(member + 0x5B4, stamina - 1);
    set(member + 0xEC, raw(member + 0xEC) + 1);
  }
}

// Builds one line of name=value pairs with "?" where the value is unreadable. Member fields are
// named like "s3.stamina".
std::string World::report() const {
  std::string line;
  auto add = [&](const std::string& name, std::optional<std::uint32_t> address) {
    const std::optional<std::int32_t> value = address ? get(*address) : std::nullopt;
    if (!line.empty()) line += ' ';
    line += name + '=' + (value ? std::to_string(*value) : std::string("?"));
  };
  for (const char* name : {"money", "battle", "pos1_x", "pos1_y", "pos2_x", "pos2_y"}) add(name, value_address(name));
  for (int slot = 0; slot < kPartySlots; ++slot) {
    for (const MemberFieldPlace& place : kMemberFields) {
      add("s" + std::to_string(slot) + "." + std::string(place.name), members_[slot] + place.offset);
    }
  }
  return line;
}

}  // namespace game
