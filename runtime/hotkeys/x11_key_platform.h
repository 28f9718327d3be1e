// Hot keys on X11 through the connection Qt already has: keys are grabbed on
// the root window (platform/linux/x11) and their presses picked out of Qt's
// event stream by a native event filter, which is installed while any key is
// registered. Presses are handed on from the event loop, not from inside the
// filter, so that a handler may open a dialog without re-entering Qt's
// processing of X events.
//
// On any other Qt platform (offscreen, Wayland without XWayland) every key is
// refused with a reason; nothing else changes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <memory>

#include "runtime/hotkeys/key_platform.h"

namespace platform::x11 {
class KeyGrabber;
}

namespace rt::hotkeys {

class X11KeyPlatform final : public KeyPlatform, public QAbstractNativeEventFilter {
 public:
  using PressHandler = std::function<void(std::int32_t identifier)>;
  using WindowCheck = std::function<bool(std::int32_t window_handle)>;

  // `window_exists` tells whether a window handle names a live window; keys
  // for a window that does not exist are refused, as the system would.
  X11KeyPlatform(PressHandler on_press, WindowCheck window_exists);
  ~X11KeyPlatform() override;

  void start_listening(std::int32_t window_handle) override;
  void stop_listening() override;
  KeyRegistration register_key(std::int32_t window_handle, std::int32_t id, std::uint32_t modifiers,
                               std::uint32_t virtual_key) override;
  bool unregister_key(std::int32_t window_handle, std::int32_t id) override;

  // Gives back every key (at shutdown; the server would do it when the
  // connection closes, but the connection may outlive the runtime).
  void release_all();

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  platform::x11::KeyGrabber* grabber();

  PressHandler on_press_;
  WindowCheck window_exists_;
  std::unique_ptr<platform::x11::KeyGrabber> grabber_;
  // Context of the watch on the application's end: the watch goes with this.
  std::unique_ptr<QObject> connection_guard_;
  bool listening_ = false;
};

}  // namespace rt::hotkeys
