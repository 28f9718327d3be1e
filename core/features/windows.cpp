// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/windows.h"

#include <string>

#include "core/features/control_access.h"
#include "core/features/hot_key_legend.h"
#include "core/features/prompts.h"
#include "runtime/api.h"
#include "runtime/unit_types.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"

namespace trainer {

using controls::window_ref;

void open_main_window() {
  rt::load_window(window_ref(ui::ids::kMainWindow), rt::Value::control(window_ref(ui::ids::kStartWindow)), false);
  controls::play_clip(ui::assets::clip_window_open());
  // The start window stays alive, hidden: it owns the main window and receives the hot keys.
  controls::set_window_visible(ui::ids::kStartWindow, false);
}

void main_window_created() {
  const std::int32_t receiver = rt::get_window_handle(window_ref(ui::ids::kStartWindow));
  const std::int32_t status_label = rt::get_window_handle(
      rt::ControlRef{ui::ids::kMainWindow, ui::ids::kGameStatusLabel, rt::unit_type_code::kLabel});
  register_hot_keys(receiver, status_label);
  rt::set_tray_icon(window_ref(ui::ids::kMainWindow), rt::Value::byte_set(rt::ByteBlock::constant(ui::assets::trainer_icon())),
                    rt::Value::text(std::string(kTrainerTitle)));
}

void end_without_main_window() {
  // Without its main window (another program destroyed it) the trainer could
  // only be ended by a signal while it holds the hot keys: it ends as 退出
  // ends it. A lost start window takes every window with it, and the
  // program ends by itself.
  rt::watch_lost_windows([](std::uint32_t window_id) {
    if (window_id == ui::ids::kMainWindow) close_start_window();
  });
}

void open_about_window() {
  rt::load_window(window_ref(ui::ids::kAboutWindow), rt::Value::control(window_ref(ui::ids::kStartWindow)), false);
  controls::play_clip(ui::assets::clip_window_open());
}

void close_start_window() { rt::destroy_window(window_ref(ui::ids::kStartWindow)); }

void close_about_window() { rt::destroy_window(window_ref(ui::ids::kAboutWindow)); }

void open_instructions_window() {
  rt::load_window(window_ref(ui::ids::kInstructionsWindow), rt::Value::control(window_ref(ui::ids::kMainWindow)),
                  false);
}

void close_instructions_window() { rt::destroy_window(window_ref(ui::ids::kInstructionsWindow)); }

void hide_main_window() {
  // Hidden, the window is reached only through its tray icon: without a tray
  // (a desktop with no notification area) it goes to the taskbar instead.
  if (rt::tray_available()) {
    controls::set_window_visible(ui::ids::kMainWindow, false);
  } else {
    rt::minimize_window(window_ref(ui::ids::kMainWindow));
  }
}

void tray_icon_event(std::int32_t kind) {
  // Only a left click (the release of the button) brings the window back,
  // hidden to the tray or minimised to the taskbar before the tray came.
  if (kind != 1) return;
  rt::restore_window(window_ref(ui::ids::kMainWindow));
  controls::play_clip(ui::assets::clip_restore());
}

void bring_windows_to_front() {
  // The main window once it is open (the start window then stays hidden);
  // before that the start window, and the about window over it when open.
  if (rt::restore_window(window_ref(ui::ids::kMainWindow))) return;
  rt::restore_window(window_ref(ui::ids::kStartWindow));
  rt::restore_window(window_ref(ui::ids::kAboutWindow));
}

void confirm_exit() {
  if (show_prompt("真的要退出本修改器吗？", kYesNoStyle, kTrainerTitle) == kAnswerYes) {
    rt::destroy_window(window_ref(ui::ids::kStartWindow));
  }
}

}  // namespace trainer
