// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hotkeys/hot_keys.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/api.h"
#include "runtime/host/backend.h"
#include "runtime/host/library.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/hotkeys/key_names.h"
#include "runtime/unit_types.h"

namespace rt::hotkeys {
namespace {

bool window_exists(std::int32_t window_handle) {
  return Runtime::instance().unit_by_handle(window_handle) != nullptr;
}

void taken_changed();

struct ProcessHotKeys {
  HotKeyState state;
  std::unique_ptr<KeyPlatform> keys = system_key_platform(&key_pressed, &window_exists, &taken_changed);
  KeyPlatform& platform = *keys;
  // The names of the keys registered, and which of them are taken now.
  std::map<std::int32_t, std::string> names;
  std::set<std::int32_t> taken;
  // Keys refused, or found taken, by the registrations of one turn of the
  // event loop, by reason, told in one message once the turn is over.
  struct Refused {
    std::string reason;
    bool until_had = false;  // the key is the trainer's once it can be had
    std::vector<std::string> names;
  };
  std::vector<Refused> refused;
  std::function<void()> taken_watcher;
};

// Never destroyed: keys still held at exit end with the X connection.
ProcessHotKeys& process() {
  static ProcessHotKeys* keys = new ProcessHotKeys;
  return *keys;
}

std::string listed(const std::vector<std::string>& names);

// A warning of the hot keys, formatted as printf does.
__attribute__((format(printf, 1, 2))) void warn(const char* format, ...) {
  va_list arguments, measured;
  va_start(arguments, format);
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  text.pop_back();
  backend::warn("trainer.hotkeys", text);
}

// One line for all the keys a start-up could not have, by their names.
void tell_refused_keys() {
  auto& refused = process().refused;
  for (const auto& [reason, until_had, names] : refused) {
    const bool several = names.size() > 1;
    warn("hot key%s %s: %s, so %s nothing%s", several ? "s" : "", listed(names).c_str(),
              reason.c_str(), several ? "they do" : "it does",
              until_had ? (several ? " until the trainer can take them" : " until the trainer can take it") : "");
  }
  refused.clear();
}

void note_refused_key(std::int32_t modifier_code, std::int32_t virtual_key, const std::string& reason,
                      bool until_had) {
  auto& refused = process().refused;
  // Told once the turn is over; at once when there is no event loop.
  const bool told_later = refused.empty() ? backend::post_to_event_loop(&tell_refused_keys) : true;
  auto same = std::find_if(refused.begin(), refused.end(),
                           [&](const auto& r) { return r.reason == reason && r.until_had == until_had; });
  if (same == refused.end()) same = refused.insert(refused.end(), {reason, until_had, {}});
  same->names.push_back(key_name(modifier_code, virtual_key));
  if (!told_later) tell_refused_keys();
}

std::string listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// A key another program took while the keys were given back, or one won back
// from it: said once for each change, by the keys' names; then the program's
// watcher is told, while the keys' Label is there.
void taken_changed() {
  auto& keys = process();
  std::vector<std::string> lost, won;
  for (const auto& [identifier, name] : keys.names) {
    const bool taken = keys.platform.taken(identifier);
    if (taken && keys.taken.insert(identifier).second) lost.push_back(name);
    if (!taken && keys.taken.erase(identifier) != 0) won.push_back(name);
  }
  if (!lost.empty()) {
    warn("hot key%s %s: another program took the key, so %s nothing until the trainer can take it back",
              lost.size() > 1 ? "s" : "", listed(lost).c_str(), lost.size() > 1 ? "they do" : "it does");
  }
  if (!won.empty()) {
    warn("hot key%s %s: the trainer has the key again", won.size() > 1 ? "s" : "", listed(won).c_str());
  }
  Runtime& runtime = Runtime::instance();
  if (!keys.taken_watcher || runtime.shutting_down() || !runtime.unit_by_handle(keys.state.target())) return;
  keys.taken_watcher();
}

}  // namespace

const HotKeyState& state() { return process().state; }

void key_pressed(std::int32_t identifier) {
  const std::optional<std::int32_t> label = process().state.label_for_press(identifier);
  if (!label) return;
  Runtime& runtime = Runtime::instance();
  if (runtime.shutting_down()) return;
  // The Label may be gone (its window closed): the press then tells no one.
  if (Unit* target = runtime.unit_by_handle(*label)) {
    target->private_message(unit_message::kLabelFeedback, identifier, 0);
  }
}

void release_all() { process().platform.release_all(); }

void library_notify(int request) {
  if (request == kLibraryEnding) release_all();
}

void reset() {
  process().platform.stop_listening();
  process().platform.release_all();
  process().state = HotKeyState{};
  process().refused.clear();
  process().taken_watcher = nullptr;
  process().names.clear();
  process().taken.clear();
}

}  // namespace rt::hotkeys

namespace rt {

std::int32_t register_hot_key(std::int32_t window_handle, std::int32_t label_handle,
                              std::int32_t modifier_code, std::int32_t virtual_key) {
  auto& keys = hotkeys::process();
  std::string reason;
  const std::int32_t identifier = keys.state.register_hot_key(keys.platform, window_handle, label_handle,
                                                              modifier_code, virtual_key, &reason);
  if (identifier == 0) {
    hotkeys::note_refused_key(modifier_code, virtual_key, reason, false);
    return 0;
  }
  keys.names[identifier] = hotkeys::key_name(modifier_code, virtual_key);
  // Registered while another program holds it: said now, and again once
  // the key is won (see taken_changed).
  if (keys.platform.taken(identifier)) {
    keys.taken.insert(identifier);
    hotkeys::note_refused_key(modifier_code, virtual_key, "another program holds the key", true);
  }
  return identifier;
}

std::int32_t unregister_hot_key(std::int32_t window_handle, std::int32_t identifier) {
  auto& keys = hotkeys::process();
  keys.names.erase(identifier);
  keys.taken.erase(identifier);
  return keys.state.unregister_hot_key(keys.platform, window_handle, identifier);
}

bool hot_key_taken(std::int32_t identifier) { return hotkeys::process().platform.taken(identifier); }

void watch_taken_hot_keys(std::function<void()> changed) {
  auto& keys = hotkeys::process();
  keys.taken_watcher = std::move(changed);
}

}  // namespace rt
