// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt/x11_key_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include <algorithm>

#include "platform/linux/x11/active_window.h"
#include "platform/linux/x11/key_grabber.h"

namespace rt::hotkeys {

X11KeyPlatform::X11KeyPlatform(PressHandler on_press, WindowCheck window_exists)
    : on_press_(std::move(on_press)), window_exists_(std::move(window_exists)) {}

X11KeyPlatform::~X11KeyPlatform() {
  stop_listening();
  release_all();
}

void X11KeyPlatform::start_listening(std::int32_t) {
  if (listening_ || !QCoreApplication::instance()) return;
  QCoreApplication::instance()->installNativeEventFilter(this);
  listening_ = true;
}

void X11KeyPlatform::stop_listening() {
  if (!listening_) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
  listening_ = false;
}

platform::x11::KeyGrabber* X11KeyPlatform::grabber() {
  if (grabber_) return grabber_.get();
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return nullptr;
  xcb_connection_t* connection = x11->connection();
  // The keys go on the first screen's root window: presses on any window of
  // that screen pass through it.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen) return nullptr;
  grabber_ = std::make_unique<platform::x11::KeyGrabber>(connection, screen->root);
  active_window_ = std::make_unique<platform::x11::ActiveWindow>(connection, screen->root);
  followed_window_ = active_window_->window();
  keys_wanted_ = active_window_->owner_of(followed_window_) != platform::x11::WindowOwner::other_program;
  // Qt closes the connection with the application; the server then drops the
  // grabs itself, and the grabber must not use the connection afterwards.
  connection_guard_ = std::make_unique<QObject>();
  QObject::connect(app, &QObject::destroyed, connection_guard_.get(), [this] {
    if (!grabber_) return;
    grabber_->forget_all();
    active_window_->forget();
    grabber_.reset();
    active_window_.reset();
    keys_.clear();
    listening_ = false;
  });
  return grabber_.get();
}

KeyRegistration X11KeyPlatform::register_key(std::int32_t window_handle, std::int32_t id,
                                             std::uint32_t modifiers, std::uint32_t virtual_key) {
  if (window_exists_ && !window_exists_(window_handle)) return {false, "the window does not exist"};
  platform::x11::KeyGrabber* keys = grabber();
  if (!keys) return {false, "system-wide keys need an X11 display (or XWayland)"};
  // A key registered before and waiting to be had is not held, so the
  // grabber cannot see it twice.
  if (std::any_of(keys_.begin(), keys_.end(), [&](const RegisteredKey& k) { return k.id == id; })) {
    return {false, "the identifier is already in use"};
  }
  if (std::any_of(keys_.begin(), keys_.end(),
                  [&](const RegisteredKey& k) { return k.modifiers == modifiers && k.virtual_key == virtual_key; })) {
    return {false, "this program already holds the key"};
  }
  const platform::x11::GrabResult result = keys->grab(id, modifiers, virtual_key);
  if (!result.ok && result.held_by_another) {
    // Another program holds it now; it is the trainer's once that program
    // lets it go, at the next switch to a window the keys are wanted for.
    keys_.push_back({id, modifiers, virtual_key, false, true});
    return {true, {}};
  }
  if (!result.ok) return {false, result.reason};
  keys_.push_back({id, modifiers, virtual_key, true, false});
  // Registered while another program is active: the key was free and is ours,
  // but that program keeps its typing until the game is active again.
  if (!keys_wanted_) {
    keys->release(id);
    keys_.back().held = false;
  }
  return {true, {}};
}

bool X11KeyPlatform::unregister_key(std::int32_t, std::int32_t id) {
  const auto key = std::find_if(keys_.begin(), keys_.end(), [&](const RegisteredKey& k) { return k.id == id; });
  if (key == keys_.end()) return false;
  if (key->held && grabber_) grabber_->release(id);
  keys_.erase(key);
  return true;
}

bool X11KeyPlatform::taken(std::int32_t id) const {
  return std::any_of(keys_.begin(), keys_.end(), [&](const RegisteredKey& k) { return k.id == id && k.taken; });
}

bool X11KeyPlatform::holding(std::int32_t id) const {
  return std::any_of(keys_.begin(), keys_.end(), [&](const RegisteredKey& k) { return k.id == id && k.held; });
}

void X11KeyPlatform::follow_active_window() {
  follow_pending_ = false;
  if (!grabber_ || !active_window_) return;
  followed_window_ = active_window_->window();
  keys_wanted_ = active_window_->owner_of(followed_window_) != platform::x11::WindowOwner::other_program;
  bool taken_changed = false;
  if (keys_wanted_) {
    std::vector<platform::x11::KeyGrabber::GrabRequest> wanted;
    for (const RegisteredKey& key : keys_) {
      if (!key.held) wanted.push_back({key.id, key.modifiers, key.virtual_key});
    }
    if (!wanted.empty()) {
      const std::vector<platform::x11::GrabResult> results = grabber_->grab_all(wanted);
      for (std::size_t i = 0; i < wanted.size(); ++i) {
        auto key = std::find_if(keys_.begin(), keys_.end(), [&](const RegisteredKey& k) { return k.id == wanted[i].id; });
        key->held = results[i].ok;
        if (key->taken == key->held) {
          key->taken = !key->held;
          taken_changed = true;
        }
      }
    }
  } else {
    for (RegisteredKey& key : keys_) {
      if (!key.held) continue;
      grabber_->release(key.id);
      key.held = false;
    }
  }
  if (taken_changed && on_taken_changed_) on_taken_changed_();
}

void X11KeyPlatform::release_all() {
  grabber_.reset();
  active_window_.reset();
  keys_.clear();
  keys_wanted_ = true;
  followed_window_ = 0;
}

bool X11KeyPlatform::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (!grabber_ || event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if (active_window_ && active_window_->is_change(event)) {
    // Followed from the event loop, once for a burst of changes: the owner is
    // looked up with round trips to the server, which do not belong inside
    // the toolkit's event processing. The toolkit sees the change as well.
    if (!follow_pending_) {
      follow_pending_ = true;
      QMetaObject::invokeMethod(queue_context_.get(), [this] { follow_active_window(); }, Qt::QueuedConnection);
    }
    return false;
  }
  const std::optional<std::int32_t> id = grabber_->key_pressed(event);
  if (!id) return false;
  // Each press comes from the server once, so it acts at most once however the
  // keys are switched around it; one still on its way when its key was given
  // back matches no held key and does nothing.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [handler = on_press_, identifier = *id] { handler(identifier); },
      Qt::QueuedConnection);
  return true;
}

std::unique_ptr<KeyPlatform> system_key_platform(PressHandler on_press, WindowCheck window_exists,
                                                 TakenHandler on_taken_changed) {
  auto keys = std::make_unique<X11KeyPlatform>(std::move(on_press), std::move(window_exists));
  keys->on_taken_changed(std::move(on_taken_changed));
  return keys;
}

}  // namespace rt::hotkeys
