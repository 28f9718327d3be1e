/*
 * Implements KeyPlatform on X11 with the connection Qt already holds. register_key first checks
 * the window, then creates the grabber on first use, then grabs the key. nativeEventFilter does
 * nothing until a grabber exists. It forwards each grabbed press to on_press_ through the event
 * loop. When the application object is destroyed, the grabber is dropped. The next registration
 * then builds a new grabber if a connection can be had.
 */
#include "runtime/hotkeys/x11_key_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>

#include <xcb/xcb.h>

#include "platform/linux/x11/key_grabber.h"

namespace rt::hotkeys {

X11KeyPlatform::X11KeyPlatform(PressHandler on_press, WindowCheck window_exists)
    : on_press_(std::move(on_press)), window_exists_(std::move(window_exists)) {}

X11KeyPlatform::~X11KeyPlatform() {
  // The filter comes off before the grabs go, so Qt stops calling into this object first.
  stop_listening();
  release_all();
}

void X11KeyPlatform::start_listening(std::int32_t) {
  // Without an application, listening_ stays false, so a later call can try again.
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
  // A null return leaves grabber_ empty, so every registration retries until a display is found.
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
  // Qt closes the connection with the application; the server then drops the
  // grabs itself, and the grabber must not use the connection afterwards.
  connection_guard_ = std::make_unique<QObject>();
  // The connection's context is owned by this object, so the watch ends when the platform does.
  QObject::connect(app, &QObject::destroyed, connection_guard_.get(), [this] {
    if (!grabber_) return;
    grabber_->forget_all();
    grabber_.reset();
    listening_ = false;
  });
  return grabber_.get();
}

KeyRegistration X11KeyPlatform::register_key(std::int32_t window_handle, std::int32_t id,
                                             std::uint32_t modifiers, std::uint32_t virtual_key) {
  // The window is checked first, so a dead window is refused even when there is no display.
  if (window_exists_ && !window_exists_(window_handle)) return {false, "the window does not exist"};
  platform::x11::KeyGrabber* keys = grabber();
  if (!keys) return {false, "system-wide keys need an X11 display (or XWayland)"};
  const platform::x11::GrabResult result = keys->grab(id, modifiers, virtual_key);
  return {result.ok, result.reason};
}

bool X11KeyPlatform::unregister_key(std::int32_t, std::int32_t id) {
  // Returns false when no grabber exists, for example after release_all.
  return grabber_ && grabber_->release(id);
}

// The keys go with the grabber; the next register_key makes a new grabber through grabber().
void X11KeyPlatform::release_all() { grabber_.reset(); }

bool X11KeyPlatform::nativeEventFilter(const QByteArray& event_type, void* message, qintptr*) {
  if (!grabber_ || event_type != "xcb_generic_event_t") return false;
  const std::optional<std::int32_t> id =
      grabber_->key_pressed(static_cast<const xcb_generic_event_t*>(message));
  // Returning false lets Qt process events that are not ours as usual; true consumes the press.
  if (!id) return false;
  // The handler is copied into the queued call, so the call does not reach back through this
  // object.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [handler = on_press_, identifier = *id] { handler(identifier); },
      Qt::QueuedConnection);
  return true;
}

}  // namespace rt::hotkeys
