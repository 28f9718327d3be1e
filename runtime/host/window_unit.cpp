// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/window_unit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "runtime/format/blocks/block_types.h"
#include "runtime/host/runtime.h"
#include "runtime/qt/stored_picture.h"
#include "runtime/host/window.h"
#include "runtime/values/value.h"

namespace rt {
namespace {

// A window setting as a property value, its value type, and set from one.
Value value_of(bool v) { return Value::logical(v); }
// Each overload here pairs with a value_type_of and a take for the same field type, so a `setting`
// row in property_rows gets its value type, getter and setter from the field's declared type. A
// field type that lacks any of the three does not compile as a setting.
Value value_of(std::int32_t v) { return Value::integer(v); }
Value value_of(const std::string& v) { return Value::text(v); }
Value value_of(const format::ByteField& v) { return Value::byte_set(ByteBlock::copy_of(v.span())); }
std::uint32_t value_type_of(bool) { return type_code::kLogical; }
std::uint32_t value_type_of(std::int32_t) { return type_code::kInt; }
std::uint32_t value_type_of(const std::string&) { return type_code::kText; }
std::uint32_t value_type_of(const format::ByteField&) { return type_code::kByteSet; }
void take(const Value& v, bool& setting) { setting = v.as_logical(); }
void take(const Value& v, std::int32_t& setting) { setting = v.as_int(); }
void take(const Value& v, std::string& setting) { setting = v.as_text(); }
// The field's old bytes are replaced as a whole by the value's bytes, whatever their count,
// including none.
void take(const Value& v, format::ByteField& setting) {
  const auto bytes = v.as_byte_set().bytes();
  setting = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

// Flags are given when the widget is built. Title, background and icon are then read from the
// stored block in turn, so the window has all of them before any other unit is created inside it.
WindowUnit::WindowUnit(const UnitCreation& creation, const UnitType& type, format::WindowBlock settings)
    : Unit(creation.window, creation.record, type), settings_(std::move(settings)) {
  // For a window, create_window passes the owner's widget as the container, or null without an
  // owner. An owned window is therefore a child top-level of its owner's widget.
  widget_ = new WindowWidget(*this, creation.container, window_flags());
  widget_->setWindowTitle(shown_title());
  // With this off, a close never deletes the widget behind the unit. The runtime hides and
  // detaches it, and this unit's destructor frees it.
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  apply_background();
  apply_icon();
}

// widget_ is a QPointer, so if Qt has already deleted the widget, data() is null and the delete
// does nothing.
WindowUnit::~WindowUnit() { delete widget_.data(); }

// A window without a title of its own goes by its owner's in taskbars and
// window lists (the toolkit would show the program's file name there). The
// Title property still reads the window's own, empty, title.
QString WindowUnit::shown_title() const {
  if (!settings_.title.empty()) return QString::fromStdString(settings_.title);
  // The owner's shown title is its own or, in turn, its owner's.
  const Window* owner = window().owner();
  // The owner's title is read only when this is called, in the constructor and in the Title
  // setter. A later change to the owner's title reaches this window only when its own Title is set
  // again.
  const QWidget* owner_widget = owner != nullptr ? owner->widget() : nullptr;
  return owner_widget != nullptr ? owner_widget->windowTitle() : QString();
}

QWidget* WindowUnit::widget() const { return widget_.data(); }

// Windows have no frame around their client area: controls go straight in.
QWidget* WindowUnit::container_for(std::uint32_t) const { return widget_.data(); }

// Example: border 0 and show_in_taskbar off, with every other setting off, give Qt::Window |
// FramelessWindowHint | Tool. control_box and movable play no part in the flags.
Qt::WindowFlags WindowUnit::window_flags() const {
  Qt::WindowFlags flags = Qt::Window;
  if (settings_.border == 0) flags |= Qt::FramelessWindowHint;
  // Qt::Tool keeps a window out of the taskbar.
  if (!settings_.show_in_taskbar) flags |= Qt::Tool;
  if (settings_.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  if (settings_.minimize_box) flags |= Qt::WindowMinimizeButtonHint;
  if (settings_.maximize_box) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Setting the flags hides a shown window, so visibility is read first and restored afterwards,
// while a hidden window stays hidden. The show goes through WindowWidget::setVisible, which
// matches the state the toolkit holds.
void WindowUnit::apply_flags() {
  if (!widget_) return;
  const bool was_visible = widget_->isVisible();
  widget_->setWindowFlags(window_flags());  // hides the window
  if (was_visible) widget_->show();
}

// All three background settings are passed on every call, since set_background replaces the
// picture, mode and colour together. This is run after any one of them changes.
void WindowUnit::apply_background() {
  if (!widget_) return;
  // A block that is no readable picture gives a window without one.
  widget_->set_background(picture_from_bytes(settings_.background_picture), static_cast<int>(settings_.picture_mode),
                          settings_.background_colour);
}

// A null image clears the icon to an empty QIcon instead of keeping the previous one.
void WindowUnit::apply_icon() {
  if (!widget_) return;
  const QImage icon = icon_from_bytes(settings_.icon);
  widget_->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
}

// This runs once per unit, after every unit of the window exists and has its handle. Only centred
// windows move; the others keep the geometry create_window set from the record. Example: an
// available area at (0,0) of 1920x1040 and a 400x300 window give a move to (760, 370).
void WindowUnit::finish_creation() {
  if (!widget_ || settings_.start_position != format::StartPosition::kCentred) return;
  // A window that has not been shown may report no screen yet, so the primary screen is used
  // instead.
  QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  widget_->move(area.x() + (area.width() - widget_->width()) / 2,
                area.y() + (area.height() - widget_->height()) / 2);
}

// load_window calls this only when the stored record has the visible flag. kCentred and every
// other position use the plain show, after finish_creation has placed the window.
void WindowUnit::show_initially() {
  if (!widget_) return;
  switch (settings_.start_position) {
    case format::StartPosition::kMinimized: widget_->showMinimized(); break;
    case format::StartPosition::kMaximized: widget_->showMaximized(); break;
    default: widget_->show(); break;
  }
}

// This is reached on every left press on the window background. Without drag_anywhere the press
// starts nothing. The setting is read on each press, so changing it takes effect at once.
void WindowUnit::begin_drag(ScreenPoint pointer) {
  if (widget_ && settings_.drag_anywhere) widget_->begin_drag(QPoint(pointer.x, pointer.y));
}

// close_by_user raises event 1, and an answer of 0 keeps the window open. If the window is
// destroyed, destroy_now hands it to a reaper freed by deleteLater, so this unit still exists when
// the call returns.
void WindowUnit::request_user_close() { window().runtime().close_by_user(window()); }

// The first argument is not read, and unknown messages pass on to Unit::private_message with 0 in
// its place.
std::optional<std::int64_t> WindowUnit::private_message(std::uint32_t message, std::int64_t, std::int64_t b) {
  if (message == kCloseRequest) {
    // destroy_window queues this request, so the window may already be gone when it arrives.
    // at_once makes destroy_window act directly instead of queueing the request again.
    if (!window().is_destroyed()) window().runtime().destroy_window(window(), true);
    return 0;
  }
  if (message == kTrayNotification) {
    std::int32_t operation = 0;
    // Example: b = kRightButtonUp and b = kContextMenu both raise event 9 with 3, while
    // kLeftButtonDoubleClick raises it with 2.
    switch (b) {
      case kLeftButtonUp: operation = 1; break;
      case kLeftButtonDoubleClick: operation = 2; break;
      case kRightButtonUp:
      case kContextMenu: operation = 3; break;
      default: return 0;  // pointer moves and presses raise nothing
    }
    raise_event(9, {operation});
    return 0;
  }
  return Unit::private_message(message, 0, b);
}

// The getters and setters cast the Unit they receive to WindowUnit, so these rows must only be
// used with window units. Each call builds a fresh set of rows.
std::vector<PropertyRow> WindowUnit::property_rows() {
  namespace p = property::window;
  using namespace type_code;
  using format::WindowBlock;
  using Apply = void (WindowUnit::*)();
  auto row = [](int number, const char* name, std::uint32_t value_type, std::function<Value(const WindowUnit&)> get,
                std::function<void(WindowUnit&, const Value&)> set) {
    return PropertyRow{number, name, value_type,
                       [get = std::move(get)](const Unit& u) { return get(static_cast<const WindowUnit&>(u)); },
                       [set = std::move(set)](Unit& u, const Value& v) { set(static_cast<WindowUnit&>(u), v); }};
  };
  // Rows made without an apply only change settings_. Whatever reads that setting later sees the
  // new value.
  auto shown = [](WindowUnit& w, Apply apply) {
    if (apply != nullptr) (w.*apply)();
  };
  // A setting of the stored block, read as it is; once set, shown again by
  // `apply` where it shows.
  auto setting = [&](int number, const char* name, auto field, Apply apply = nullptr) {
    // The value type is read from the field's type on a default-built block, so the type, getter
    // and setter of each row all come from the same overload set.
    return row(
        number, name, value_type_of(format::WindowBlock{}.*field),
        [field](const WindowUnit& w) { return value_of(w.settings_.*field); },
        [field, apply, shown](WindowUnit& w, const Value& v) {
          // The field is replaced before apply runs, so apply shows the new setting.
          take(v, w.settings_.*field);
          shown(w, apply);
        });
  };
  // Settings the window keeps beside its block: a number, or a flag read as one.
  auto kept_number = [&](int number, const char* name, std::int32_t WindowUnit::*field) {
    // These fields are only stored and read back. Nothing in this file acts on them.
    return row(
        number, name, kInt, [field](const WindowUnit& w) { return Value::integer(w.*field); },
        [field](WindowUnit& w, const Value& v) { w.*field = v.as_int(); });
  };
  auto kept_flag = [&](int number, const char* name, std::int32_t WindowUnit::*field) {
    // Any non-zero field reads as true, and a set stores exactly 0 or 1. Example: a field holding
    // 5 reads as true, and setting true then stores 1.
    return row(
        number, name, kLogical, [field](const WindowUnit& w) { return Value::logical(w.*field != 0); },
        [field](WindowUnit& w, const Value& v) { w.*field = v.as_logical() ? 1 : 0; });
  };
  // EscCloses and DragAnywhere take effect at once, because the widget reads settings_ on each key
  // press or mouse press. StartPosition only matters to a later finish_creation or show_initially.
  std::vector<PropertyRow> rows = {
      row(
          p::kTitle, "Title", kText, [](const WindowUnit& w) { return Value::text(w.settings_.title); },
          [](WindowUnit& w, const Value& v) {
            w.settings_.title = v.as_text();
            // An empty title makes the shown title the owner's again.
            if (w.widget_) w.widget_->setWindowTitle(w.shown_title());
          }),
      setting(p::kBorder, "Border", &WindowBlock::border, &WindowUnit::apply_flags),
      row(
          p::kBackgroundColour, "BackgroundColour", kInt,
          [](const WindowUnit& w) { return Value::integer(static_cast<std::int32_t>(w.settings_.background_colour)); },
          [](WindowUnit& w, const Value& v) {
            // The int is reinterpreted as unsigned, so -16777216 round-trips as 0xFF000000.
            // WindowWidget treats exactly that value as a return to the default palette.
            w.settings_.background_colour = static_cast<std::uint32_t>(v.as_int());
            w.apply_background();
          }),
      setting(p::kBackgroundPicture, "BackgroundPicture", &WindowBlock::background_picture,
              &WindowUnit::apply_background),
      row(
          p::kPictureMode, "PictureMode", kInt,
          [](const WindowUnit& w) { return Value::integer(static_cast<std::int32_t>(w.settings_.picture_mode)); },
          [](WindowUnit& w, const Value& v) {
            // Out-of-range modes are clamped: 7 becomes 3 (stretched) and -1 becomes 0.
            w.settings_.picture_mode = static_cast<format::PictureMode>(std::clamp(v.as_int(), 0, 3));
            w.apply_background();
          }),
      setting(p::kMusic, "BackgroundMusic", &WindowBlock::music),
      kept_number(p::kMusicRepeat, "MusicRepeat", &WindowUnit::music_repeat_),
      setting(p::kControlBox, "ControlBox", &WindowBlock::control_box),
      setting(p::kMaximizeBox, "MaximizeBox", &WindowBlock::maximize_box, &WindowUnit::apply_flags),
      setting(p::kMinimizeBox, "MinimizeBox", &WindowBlock::minimize_box, &WindowUnit::apply_flags),
      row(
          p::kStartPosition, "StartPosition", kInt,
          [](const WindowUnit& w) { return Value::integer(static_cast<std::int32_t>(w.settings_.start_position)); },
          [](WindowUnit& w, const Value& v) {
            // Clamped like PictureMode. Setting it neither moves nor reshows the window.
            w.settings_.start_position = static_cast<format::StartPosition>(std::clamp(v.as_int(), 0, 3));
          }),
      setting(p::kMovable, "Movable", &WindowBlock::movable),
      setting(p::kIcon, "Icon", &WindowBlock::icon, &WindowUnit::apply_icon),
      setting(p::kEnterMovesFocus, "EnterMovesFocus", &WindowBlock::enter_moves_focus),
      setting(p::kEscCloses, "EscCloses", &WindowBlock::esc_closes),
      kept_flag(p::kF1Help, "F1OpensHelp", &WindowUnit::f1_help_),
      setting(p::kHelpFile, "HelpFile", &WindowBlock::help_file),
      kept_number(p::kHelpContext, "HelpContext", &WindowUnit::help_context_),
      setting(p::kShowInTaskbar, "ShowInTaskbar", &WindowBlock::show_in_taskbar, &WindowUnit::apply_flags),
      setting(p::kDragAnywhere, "DragAnywhere", &WindowBlock::drag_anywhere),
      setting(p::kShape, "Shape", &WindowBlock::shape),
      setting(p::kAlwaysOnTop, "AlwaysOnTop", &WindowBlock::always_on_top, &WindowUnit::apply_flags),
      kept_flag(p::kKeepTitleActive, "KeepTitleActive", &WindowUnit::keep_title_active_),
  };
  // The class name is fixed once the window exists.
  PropertyRow class_name =
      row(p::kClassName, "ClassName", kText,
          [](const WindowUnit& w) {
            // An empty stored class name reads as the default name.
            return Value::text(w.settings_.class_name.empty() ? "WTWindow" : w.settings_.class_name);
          },
          {});
  // The row is built with an empty setter and marked read-only.
  class_name.writable = false;
  rows.push_back(std::move(class_name));
  return rows;
}

UnitType window_unit_type() {
  auto create = [](const UnitCreation& creation) -> std::unique_ptr<Unit> {
    // A block with the kMalformed outcome is first passed to end_on_broken_block. Any block that
    // is then not ok yields no unit, and create_window returns null for the whole window.
    auto parsed = format::parse_window_block(creation.type_block(), creation.type_block_keep());
    end_on_broken_block(parsed.outcome == format::BlockOutcome::kMalformed);
    if (!parsed.ok()) return nullptr;
    const UnitType* registered = creation.window.runtime().unit_types().find(creation.record.unit_type);
    // The fallback is built on the first call that gets this far. Building it calls
    // window_unit_type, which only makes a descriptor and does not run create. It is used when the
    // runtime has no type registered under the record's code.
    static const UnitType fallback = window_unit_type();
    return std::make_unique<WindowUnit>(creation, registered ? *registered : fallback, std::move(parsed.block));
  };
  constexpr format::BlockNames kNames = format::BlockType<format::WindowBlock>::kNames;
  return make_unit_type(kNames.code, kNames.chinese, kNames.english, kTypeRaisesEvents, WindowUnit::property_rows(),
                        create);
}

}  // namespace rt
