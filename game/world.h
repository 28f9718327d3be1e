// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in game's memory: laid out exactly as the trainer expects to find
// the real game's. Fixed pages hold the pointers at 0x63F790 (battle),
// 0x640D7C and 0x640D84 (map positions) and 0x640D80 (the root); every object
// they lead to lies below 4 GB, since the game's pointers are 32 bits wide.
//
//   0x640D80 -> root object; root object + 0x50 -> second object:
//               money at +0x4, party table address at +0x1B8C
//   party table: eleven 32-bit slots -> member objects
//   member object: statistics at +0x514 .. +0x5DC, encounter field at +0xEC
//   0x63F790 -> battle object: battle-end flag at +0x3300
//   0x640D7C -> A; A + 0x32C -> P; position 1 at P + 0x4 (x), P + 0x8 (y)
//   0x640D84 -> Q; position 2 at Q + 0x68 (x), Q + 0x6C (y)
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/stray_write_guard.h"

namespace game {

inline constexpr std::uint32_t kBattlePointerAddress = 0x63F790;
inline constexpr std::uint32_t kPosition1PointerAddress = 0x640D7C;
inline constexpr std::uint32_t kRootPointerAddress = 0x640D80;
inline constexpr std::uint32_t kPosition2PointerAddress = 0x640D84;
inline constexpr int kPartySlots = 11;

struct MemberFieldPlace {
  std::string_view name;
  std::uint32_t offset;  // from the member object
};

// The thirteen statistics, then the world-map encounter field.
inline constexpr std::array<MemberFieldPlace, 14> kMemberFields = {{
    {"stamina", 0x5B4},     {"stamina_max", 0x514}, {"qi", 0x5B8},         {"qi_max", 0x518},
    {"essence", 0x53C},     {"force", 0x520},       {"inner_power", 0x524}, {"sturdiness", 0x528},
    {"guard", 0x52C},       {"speed", 0x530},       {"level", 0x538},      {"experience", 0x540},
    {"element", 0x5DC},     {"encounter", 0xEC},
}};

// What a protection command leaves of a page.
enum class Access { none, read, read_write };

class World {
 public:
  // Maps every page; throws std::runtime_error when a fixed page is taken.
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // A named value ("money", "battle", "pos1_x", "pos1_y", "pos2_x", "pos2_y",
  // or "<slot> <field>"): its address, found the way the game itself keeps it.
  std::optional<std::uint32_t> value_address(std::string_view name) const;

  // Nothing when the value's page has been made unreadable (or unwritable).
  std::optional<std::int32_t> get(std::uint32_t address) const;
  bool set(std::uint32_t address, std::int32_t value);

  // Objects by link name: "root" (the fixed page of 0x640D80), "battle_pointer"
  // (the fixed page of 0x63F790), "root_object", "second", "table", "member<slot>", "battle",
  // "position1", "position1_target", "position2".
  std::optional<std::uint32_t> object_address(std::string_view link) const;

  // Gives a party slot a new member object holding the same values, at the
  // address asked for (page aligned, below 4 GB) or wherever the system puts
  // it; the old object is unmapped. Nothing when the slot or address is unusable.
  std::optional<std::uint32_t> move_member(int slot, std::optional<std::uint32_t> at);

  void clear_root();
  void restore_root();
  bool protect(std::string_view link, Access access);

  // One step of slow drift: stamina drops by one (not below 0), encounter fields count up.
  void drift();

  // Every value as name=value pairs ('?' when unreadable).
  std::string report() const;

  // The bytes of the game's objects that changed outside the fields the
  // trainer may write (every member's thirteen statistics and encounter
  // field, money, the battle flag, the four positions), since the objects
  // were laid out or the guard was last reset. The game's own changes
  // (set, move, drift, root) never count.
  std::vector<StrayByte> stray_writes() const;
  // Takes the objects as they are now as the new reference.
  void reset_guard();

 private:
  std::uint32_t allocate(std::uint32_t size, std::optional<std::uint32_t> at = std::nullopt);
  Access access_at(std::uint32_t address) const;
  std::int32_t raw(std::uint32_t address) const;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> regions() const;

  std::uint32_t root_object_ = 0;
  std::uint32_t second_ = 0;
  std::uint32_t table_ = 0;
  std::array<std::uint32_t, kPartySlots> members_{};
  std::uint32_t battle_ = 0;
  std::uint32_t position1_ = 0;
  std::uint32_t position1_target_ = 0;
  std::uint32_t position2_ = 0;
  std::int32_t saved_root_ = 0;
  std::map<std::uint32_t, Access> page_access_;  // pages whose access was changed
  StrayWriteGuard guard_;
};

}  // namespace game
