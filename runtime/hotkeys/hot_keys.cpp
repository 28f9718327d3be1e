#include "runtime/hotkeys/hot_keys.h"

#include <QLoggingCategory>

#include <string>

#include "runtime/api.h"
#include "runtime/host/library.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/hotkeys/x11_key_platform.h"

Q_LOGGING_CATEGORY(lcHotKeys, "trainer.hotkeys", QtWarningMsg)

namespace rt::hotkeys {
namespace {

bool window_exists(std::int32_t window_handle) {
  return Runtime::instance().unit_by_handle(window_handle) != nullptr;
}

struct ProcessHotKeys {
  HotKeyState state;
  X11KeyPlatform platform{&key_pressed, &window_exists};
};

// Never destroyed: keys still held at exit end with the X connection.
ProcessHotKeys& process() {
  static ProcessHotKeys* keys = new ProcessHotKeys;
  return *keys;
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
    target->private_message(kHotKeyMessage, identifier, 0);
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
    qCWarning(lcHotKeys, "hot key 0x%X (modifiers %d) not available: %s", unsigned(virtual_key),
              int(modifier_code), reason.c_str());
  }
  return identifier;
}

std::int32_t unregister_hot_key(std::int32_t window_handle, std::int32_t identifier) {
  auto& keys = hotkeys::process();
  return keys.state.unregister_hot_key(keys.platform, window_handle, identifier);
}

}  // namespace rt
