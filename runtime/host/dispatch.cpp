// SPDX-License-Identifier: GPL-3.0-or-later
// Event dispatch: from a unit's event to the handler its stored binding names.
#include <algorithm>
#include <vector>

#include "runtime/fatal/fatal.h"
#include "runtime/host/events.h"
#include "runtime/host/runtime.h"
#include "runtime/host/window_state.h"
#include "runtime/unit_types.h"
#include "runtime/values/value.h"

namespace rt {

// Bindings are stored per control record and looked up through the unit id's record index. A
// single-event unit takes its first binding whatever event is asked for; otherwise the first
// binding whose event matches wins, so a duplicate later binding is never reached.
const HandlerEntry* Runtime::find_handler(const Window& window, const Unit& unit, std::int32_t event) const {
  const Window::State& state = *window.state_;
  auto it = state.record_index.find(unit.id());
  if (it == state.record_index.end()) return nullptr;
  const std::vector<StoredBinding>& bindings = state.stored->bindings[it->second];
  if (unit.type().code == unit_type_code::kSingleEvent) return bindings.empty() ? nullptr : bindings.front().handler;
  for (const StoredBinding& binding : bindings) {
    if (binding.event == event) return binding.handler;
  }
  return nullptr;
}

std::int32_t Runtime::dispatch(std::uint32_t window_id, std::uint32_t control_id, std::int32_t event,
                               const std::vector<std::int32_t>& args, std::optional<std::int64_t>& result) {
  // Reset first, so a dropped event leaves the caller with no result.
  result.reset();
  // Checked before any lookup: while suppressed, even an event from a window that cannot be found
  // returns 0 instead of being fatal.
  if (suppression_ != 0) return 0;
  Window* window = loaded_window(window_id);
  if (window == nullptr) fatal_error(0, "未找到引发事件的窗口");
  Unit* unit = control_id == 0 ? &window->window_unit() : window->unit(control_id);
  if (unit == nullptr) fatal_error(0, "未找到引发事件的窗口组件");
  // The type is looked up again in the registry by its code, so a unit whose code is not
  // registered is fatal.
  const UnitType* type = types_.find(unit->type().code);
  if (type == nullptr || !type->raises_events()) fatal_error(0, "引发事件的窗口组件无效");
  const HandlerEntry* handler = find_handler(*window, *unit, event);
  if (handler == nullptr || !handler->routine) return 0;

  // Saved and restored, so that after a handler that raises another event returns, the outer
  // event's source is current again.
  const EventSource previous = source_;
  source_ = {window_id, unit->id()};
  result = handler->routine(HandlerArgs(args.data(), args.size()));
  source_ = previous;
  return 1;
}

std::int32_t raise_event(EventRecord& record) {
  // The count is clamped to the array's size: -1 gives 0 arguments, 9 gives 5.
  const auto count = static_cast<std::size_t>(std::clamp(record.argument_count, 0, 5));
  const std::vector<std::int32_t> args(record.arguments.begin(), record.arguments.begin() + count);
  std::optional<std::int64_t> result;
  const std::int32_t called =
      Runtime::instance().dispatch(record.window_id, record.control_id, record.event, args, result);
  if (result) {
    record.result_flag = 1;
    // The handler's 64-bit result is cut to its low 32 bits for the plain record.
    record.result = static_cast<std::int32_t>(*result);
  }
  return called;
}

std::int32_t raise_typed_event(TypedEventRecord& record) {
  const auto count = static_cast<std::size_t>(std::clamp(record.argument_count, 0, 12));
  std::vector<std::int32_t> args;
  for (std::size_t i = 0; i < count; ++i) {
    const TypedArgument& a = record.arguments[i];
    const auto low = static_cast<std::int32_t>(a.low);
    // A by-reference argument passes only its low word, the address, whatever its type.
    if (a.flags & kArgumentByReference) {
      args.push_back(low);
      continue;
    }
    switch (a.type) {
      // Byte keeps its low 8 bits, zero-extended; short keeps its low 16 bits, sign-extended, so a
      // low word of 0x0001FFFF becomes -1.
      case type_code::kByte:
        args.push_back(static_cast<std::int32_t>(a.low & 0xFFu));
        break;
      case type_code::kShort:
        args.push_back(static_cast<std::int16_t>(a.low & 0xFFFFu));
        break;
      // 64-bit types take two slots, low word first, so twelve arguments can fill up to 24 slots.
      case type_code::kLong:
      case type_code::kDouble:
      case type_code::kDateTime:
        args.push_back(low);
        args.push_back(static_cast<std::int32_t>(a.high));
        break;
      default:
        args.push_back(low);
        break;
    }
  }
  std::optional<std::int64_t> result;
  const std::int32_t called =
      Runtime::instance().dispatch(record.window_id, record.control_id, record.event, args, result);
  if (result) {
    record.result_flag = 1;
    record.result = *result;
  }
  return called;
}

// Reads the private source through friendship; it is {0, 0} outside a handler because dispatch
// restores the previous value.
EventSource current_event_source() { return Runtime::instance().source_; }

}  // namespace rt
