// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/host/window_unit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "runtime/host/runtime.h"
#include "runtime/host/stored_picture.h"
#include "runtime/host/window.h"
#include "runtime/values/value.h"

namespace rt {
namespace {

Value bytes_value(std::span<const std::uint8_t> bytes) {
  return Value::byte_set(ByteBlock::copy_of(bytes));
}

std::vector<std::uint8_t> bytes_of(const Value& value) {
  const auto span = value.as_byte_set().bytes();
  return {span.begin(), span.end()};
}

}  // namespace

WindowUnit::WindowUnit(const UnitCreation& creation, const UnitType& type, format::WindowBlock settings)
    : Unit(creation.window, creation.record, type), settings_(std::move(settings)) {
  widget_ = new WindowWidget(*this, creation.container, window_flags());
  widget_->setWindowTitle(shown_title());
  widget_->setAttribute(Qt::WA_DeleteOnClose, false);
  apply_background();
  apply_icon();
}

WindowUnit::~WindowUnit() { delete widget_.data(); }

// A window without a title of its own goes by its owner's in taskbars and
// window lists (the toolkit would show the program's file name there). The
// Title property still reads the window's own, empty, title.
QString WindowUnit::shown_title() const {
  if (!settings_.title.empty()) return QString::fromStdString(settings_.title);
  // The owner's shown title is its own or, in turn, its owner's.
  const Window* owner = window().owner();
  const QWidget* owner_widget = owner != nullptr ? owner->widget() : nullptr;
  return owner_widget != nullptr ? owner_widget->windowTitle() : QString();
}

QWidget* WindowUnit::widget() const { return widget_.data(); }

// Windows have no frame around their client area: controls go straight in.
QWidget* WindowUnit::container_for(std::uint32_t) const { return widget_.data(); }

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

void WindowUnit::apply_flags() {
  if (!widget_) return;
  const bool was_visible = widget_->isVisible();
  widget_->setWindowFlags(window_flags());  // hides the window
  if (was_visible) widget_->show();
}

void WindowUnit::apply_background() {
  if (!widget_) return;
  // A block that is no readable picture gives a window without one.
  widget_->set_background(picture_from_bytes(settings_.background_picture), static_cast<int>(settings_.picture_mode),
                          settings_.background_colour);
}

void WindowUnit::apply_icon() {
  if (!widget_) return;
  const QImage icon = icon_from_bytes(settings_.icon);
  widget_->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
}

void WindowUnit::finish_creation() {
  if (!widget_ || settings_.start_position != format::StartPosition::kCentred) return;
  QScreen* screen = widget_->screen() ? widget_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  widget_->move(area.x() + (area.width() - widget_->width()) / 2,
                area.y() + (area.height() - widget_->height()) / 2);
}

void WindowUnit::show_initially() {
  if (!widget_) return;
  switch (settings_.start_position) {
    case format::StartPosition::kMinimized: widget_->showMinimized(); break;
    case format::StartPosition::kMaximized: widget_->showMaximized(); break;
    default: widget_->show(); break;
  }
}

void WindowUnit::begin_drag(const QPoint& global_position) {
  if (widget_ && settings_.drag_anywhere) widget_->begin_drag(global_position);
}

void WindowUnit::request_user_close() { window().runtime().close_by_user(window()); }

std::optional<std::int64_t> WindowUnit::private_message(std::uint32_t message, std::int64_t, std::int64_t b) {
  if (message == kCloseRequest) {
    if (!window().is_destroyed()) window().runtime().destroy_window(window(), true);
    return 0;
  }
  if (message == kTrayNotification) {
    std::int32_t operation = 0;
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

Value WindowUnit::get_own_property(int index) const {
  const auto& s = settings_;
  switch (index) {
    case kWindowTitle: return Value::text(s.title);
    case kWindowBorder: return Value::integer(s.border);
    case kWindowBackgroundColour: return Value::integer(static_cast<std::int32_t>(s.background_colour));
    case kWindowBackgroundPicture: return bytes_value(s.background_picture);
    case kWindowPictureMode: return Value::integer(static_cast<std::int32_t>(s.picture_mode));
    case kWindowMusic: return bytes_value(s.music);
    case kWindowMusicRepeat: return Value::integer(music_repeat_);
    case kWindowControlBox: return Value::logical(s.control_box);
    case kWindowMaximizeBox: return Value::logical(s.maximize_box);
    case kWindowMinimizeBox: return Value::logical(s.minimize_box);
    case kWindowStartPosition: return Value::integer(static_cast<std::int32_t>(s.start_position));
    case kWindowMovable: return Value::logical(s.movable);
    case kWindowIcon: return bytes_value(s.icon);
    case kWindowEnterMovesFocus: return Value::logical(s.enter_moves_focus);
    case kWindowEscCloses: return Value::logical(s.esc_closes);
    case kWindowF1Help: return Value::logical(f1_help_ != 0);
    case kWindowHelpFile: return Value::text(s.help_file);
    case kWindowHelpContext: return Value::integer(help_context_);
    case kWindowShowInTaskbar: return Value::logical(s.show_in_taskbar);
    case kWindowDragAnywhere: return Value::logical(s.drag_anywhere);
    case kWindowShape: return Value::integer(s.shape);
    case kWindowAlwaysOnTop: return Value::logical(s.always_on_top);
    case kWindowKeepTitleActive: return Value::logical(keep_title_active_ != 0);
    case kWindowClassName: return Value::text(s.class_name.empty() ? "WTWindow" : s.class_name);
    default: return {};
  }
}

void WindowUnit::set_own_property(int index, const Value& value) {
  auto& s = settings_;
  switch (index) {
    case kWindowTitle:
      s.title = value.as_text();
      if (widget_) widget_->setWindowTitle(shown_title());
      return;
    case kWindowBorder: s.border = value.as_int(); apply_flags(); return;
    case kWindowBackgroundColour:
      s.background_colour = static_cast<std::uint32_t>(value.as_int());
      apply_background();
      return;
    case kWindowBackgroundPicture: s.background_picture = bytes_of(value); apply_background(); return;
    case kWindowPictureMode:
      s.picture_mode = static_cast<format::PictureMode>(std::clamp(value.as_int(), 0, 3));
      apply_background();
      return;
    case kWindowMusic: s.music = bytes_of(value); return;
    case kWindowMusicRepeat: music_repeat_ = value.as_int(); return;
    case kWindowControlBox: s.control_box = value.as_logical(); return;
    case kWindowMaximizeBox: s.maximize_box = value.as_logical(); apply_flags(); return;
    case kWindowMinimizeBox: s.minimize_box = value.as_logical(); apply_flags(); return;
    case kWindowStartPosition:
      s.start_position = static_cast<format::StartPosition>(std::clamp(value.as_int(), 0, 3));
      return;
    case kWindowMovable: s.movable = value.as_logical(); return;
    case kWindowIcon: s.icon = bytes_of(value); apply_icon(); return;
    case kWindowEnterMovesFocus: s.enter_moves_focus = value.as_logical(); return;
    case kWindowEscCloses: s.esc_closes = value.as_logical(); return;
    case kWindowF1Help: f1_help_ = value.as_logical() ? 1 : 0; return;
    case kWindowHelpFile: s.help_file = value.as_text(); return;
    case kWindowHelpContext: help_context_ = value.as_int(); return;
    case kWindowShowInTaskbar: s.show_in_taskbar = value.as_logical(); apply_flags(); return;
    case kWindowDragAnywhere: s.drag_anywhere = value.as_logical(); return;
    case kWindowShape: s.shape = value.as_int(); return;
    case kWindowAlwaysOnTop: s.always_on_top = value.as_logical(); apply_flags(); return;
    case kWindowKeepTitleActive: keep_title_active_ = value.as_logical() ? 1 : 0; return;
    default: return;  // the class name is fixed once the window exists
  }
}

UnitType window_unit_type() {
  UnitType type;
  type.code = kWindowUnitType;
  type.chinese_name = "窗口";
  type.english_name = "window";
  type.flags = kTypeRaisesEvents;
  type.properties = common_properties();
  using namespace type_code;
  const std::pair<const char*, std::uint32_t> own[] = {
      {"Title", kText},          {"Border", kInt},           {"BackgroundColour", kInt},
      {"BackgroundPicture", kByteSet}, {"PictureMode", kInt},  {"BackgroundMusic", kByteSet},
      {"MusicRepeat", kInt},     {"ControlBox", kLogical},   {"MaximizeBox", kLogical},
      {"MinimizeBox", kLogical}, {"StartPosition", kInt},    {"Movable", kLogical},
      {"Icon", kByteSet},        {"EnterMovesFocus", kLogical}, {"EscCloses", kLogical},
      {"F1OpensHelp", kLogical}, {"HelpFile", kText},        {"HelpContext", kInt},
      {"ShowInTaskbar", kLogical}, {"DragAnywhere", kLogical}, {"Shape", kInt},
      {"AlwaysOnTop", kLogical}, {"KeepTitleActive", kLogical}, {"ClassName", kText},
  };
  for (const auto& [name, code] : own) type.properties.push_back({name, code});
  type.properties.back().writable = false;
  type.create = [](const UnitCreation& creation) -> std::unique_ptr<Unit> {
    auto parsed = format::parse_window_block(creation.type_block(), creation.type_block_keep());
    end_on_broken_block(parsed.outcome == format::BlockOutcome::kMalformed);
    if (!parsed.ok()) return nullptr;
    const UnitType* registered = creation.window.runtime().unit_types().find(creation.record.unit_type);
    static const UnitType fallback = window_unit_type();
    return std::make_unique<WindowUnit>(creation, registered ? *registered : fallback, std::move(parsed.block));
  };
  return type;
}

}  // namespace rt
