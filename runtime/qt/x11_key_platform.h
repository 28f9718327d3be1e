// SPDX-License-Identifier: GPL-3.0-or-later
// Hot keys on X11 through the connection Qt already has: keys are grabbed on
// the root window (platform/linux/x11) and their presses picked out of Qt's
// event stream by a native event filter, which is installed while any key is
// registered. Presses are handed on from the event loop, not from inside the
// filter, so that a handler may open a dialog without re-entering Qt's
// processing of X events.
//
// The keys are meant for the game and for this program's own windows. They are
// held while the active window may belong to either, and given back while it
// is known to belong to another program, so that typing there is left alone;
// when the owner cannot be told (no window manager, no active window, a window
// that names no process and whose connection the X server cannot place) they
// are held. The owner is looked up again when the active window changes, or
// names its process after it became active. Taking and giving back go through
// the same grabs as registering and releasing, keeping each key's identifier.
// A key that another program holds when it is registered is registered all
// the same, as taken; so is a key that another program took while it was
// given back. Either counts as taken until a later change of the active
// window (to a window the keys are wanted for) can grab it.
//
// On any other Qt platform (offscreen, Wayland without XWayland) every key is
// refused with a reason; nothing else changes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "runtime/hotkeys/key_platform.h"

namespace platform::x11 {
class ActiveWindow;
class KeyGrabber;
}

namespace rt::hotkeys {

class X11KeyPlatform final : public KeyPlatform, public QAbstractNativeEventFilter {
 public:
  // `window_exists` tells whether a window handle names a live window; keys
  // for a window that does not exist are refused, as the system would.
  X11KeyPlatform(PressHandler on_press, WindowCheck window_exists);
  ~X11KeyPlatform() override;

  void start_listening(std::int32_t window_handle) override;
  void stop_listening() override;
  KeyRegistration register_key(std::int32_t window_handle, std::int32_t id, std::uint32_t modifiers,
                               std::uint32_t virtual_key) override;
  bool unregister_key(std::int32_t window_handle, std::int32_t id) override;

  // Gives back every key (the server would do it when the connection closes,
  // but the connection may outlive the runtime).
  void release_all() override;

  // Called from the event loop whenever a registered key has been found taken
  // by another program, or has been won back (not for a key found taken as
  // it is registered: its registration says so).
  void on_taken_changed(TakenHandler handler) { on_taken_changed_ = std::move(handler); }
  // Whether a registered key is taken by another program now.
  bool taken(std::int32_t id) const override;
  // Whether the key is held now (false while another program is active).
  bool holding(std::int32_t id) const;
  // The active window the keys were last held or given back for (0: none).
  std::uint32_t followed_window() const { return followed_window_; }

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  struct RegisteredKey {
    std::int32_t id;
    std::uint32_t modifiers;
    std::uint32_t virtual_key;
    bool held;   // grabbed now
    bool taken;  // another program holds it
  };

  platform::x11::KeyGrabber* grabber();
  // Holds or gives back every key by who owns the active window now.
  void follow_active_window();

  PressHandler on_press_;
  WindowCheck window_exists_;
  TakenHandler on_taken_changed_;
  std::unique_ptr<platform::x11::KeyGrabber> grabber_;
  std::unique_ptr<platform::x11::ActiveWindow> active_window_;
  std::vector<RegisteredKey> keys_;
  // Whether the active window may be the game's (or ours): the keys are wanted.
  bool keys_wanted_ = true;
  std::uint32_t followed_window_ = 0;
  bool follow_pending_ = false;
  // Context of the queued calls: they are dropped when this goes.
  std::unique_ptr<QObject> queue_context_ = std::make_unique<QObject>();
  // Context of the watch on the application's end: the watch goes with this.
  std::unique_ptr<QObject> connection_guard_;
  bool listening_ = false;
};

}  // namespace rt::hotkeys
