// SPDX-License-Identifier: GPL-3.0-or-later
// The names of every handler that the window templates bind, in the order of the
// program's handler table. A template stores a handler as its position in that
// table (its routine offset), so this order is part of the stored windows:
// append new names at the end, never reorder.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui::handlers {

// The six handler families of the member pages; the handler of page N is the
// family name followed by "_N" (N from 1 to 10).
inline constexpr std::string_view kReadMemberStats = "read_member_stats";
inline constexpr std::string_view kWriteMemberStats = "write_member_stats";
inline constexpr std::string_view kFillMemberMax = "fill_member_max";
inline constexpr std::string_view kLockBoxChangedMember = "lock_box_changed_member";
inline constexpr std::string_view kLockTickMember = "lock_tick_member";
inline constexpr std::string_view kWriteMemberExperience = "write_member_experience";

// "read_member_stats" and 3 give "read_member_stats_3".
std::string member_handler(std::string_view family, int page);

// All handler names, in table order.
std::span<const std::string> names();

// The routine offset (table position) of a handler, or nothing for a name that
// is not in the table.
std::optional<std::uint32_t> routine_offset(std::string_view name);

// The name at a routine offset, or nothing when the offset is outside the table.
std::optional<std::string_view> name_at(std::uint32_t routine_offset);

}  // namespace ui::handlers
