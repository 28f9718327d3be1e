// SPDX-License-Identifier: GPL-3.0-or-later
// Event records: how a unit asks the runtime to call the handler bound to one
// of its events. The plain record carries up to five 32-bit arguments and a
// 32-bit result; the typed record carries up to twelve typed arguments and a
// 64-bit result. Both report 0 when no handler was called.
#pragma once

#include <array>
#include <cstdint>

namespace rt {

struct EventRecord {
  std::uint32_t window_id = 0;
  std::uint32_t control_id = 0;  // the window's own control id for window events (0 means it too)
  std::int32_t event = 0;        // negative numbers are events common to all units
  std::int32_t argument_count = 0;  // 0 to 5
  std::array<std::int32_t, 5> arguments{};
  std::int32_t result_flag = 0;  // 1 when the handler passed a result back
  std::int32_t result = 0;
};

// One argument of a typed record. Bit 0 of `flags` marks an argument passed by
// reference: its low word is then an address.
struct TypedArgument {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  std::uint32_t type = 0;  // rt::type_code
  std::uint32_t flags = 0;
};
inline constexpr std::uint32_t kArgumentByReference = 1u << 0;

struct TypedEventRecord {
  std::uint32_t window_id = 0;
  std::uint32_t control_id = 0;
  std::int32_t event = 0;
  std::int32_t argument_count = 0;  // 0 to 12
  std::array<TypedArgument, 12> arguments{};
  std::int32_t result_flag = 0;
  std::int64_t result = 0;
};

// Service 2008 and 2031: return 1 when a handler was called, 0 when the event
// was dropped (suppressed, not bound, or bound to no routine). A window or unit
// that cannot be found, or a unit whose type cannot raise events, is fatal.
std::int32_t raise_event(EventRecord& record);
std::int32_t raise_typed_event(TypedEventRecord& record);

// The unit whose event is being handled; both 0 outside a handler.
struct EventSource {
  std::uint32_t window_id = 0;
  std::uint32_t control_id = 0;
};
EventSource current_event_source();

}  // namespace rt
