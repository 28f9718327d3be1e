// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/navigation.h"

#include <string>

#include "core/external_functions.h"
#include "core/features/access_help.h"
#include "core/features/control_access.h"
#include "core/features/extras_page.h"
#include "core/features/guide_page.h"
#include "core/features/hot_key_legend.h"
#include "core/game/game_data.h"
#include "core/game/game_memory.h"
#include "runtime/api.h"
#include "runtime/values/gbk.h"
#include "ui/assets/assets.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

using controls::window_ref;

// Texts cross the system's ANSI interface as GBK.
std::string ansi(std::string_view utf8) { return rt::utf8_to_gbk_lenient(utf8, '?'); }

rt::Word address_of(const std::string& text) { return reinterpret_cast<rt::Word>(text.c_str()); }

constexpr std::string_view kTrainerTitle = "Veldaran3多功能修改器";

}  // namespace

std::int32_t show_prompt(std::string_view text, std::uint32_t style, std::string_view caption, std::uintptr_t owner,
                         std::uint32_t timeout_ms) {
  const std::string ansi_text = ansi(text);
  const std::string ansi_caption = ansi(caption);
  rt::Word result = 0;
  if (timeout_ms == 0) {
    result = call_external(ExternalFunction::MessageBoxA,
                           {owner, address_of(ansi_text), address_of(ansi_caption), style});
  } else {
    result = call_external(ExternalFunction::MessageBoxTimeoutA,
                           {owner, address_of(ansi_text), address_of(ansi_caption), style, 0, timeout_ms});
  }
  return static_cast<std::int32_t>(result) - 1;
}

bool open_web_page(std::string_view address) {
  const std::string operation = "open";
  const std::string browser = "iexplore.exe";
  const std::string parameters = ansi(address);
  const std::string directory;
  const rt::Word result = call_external(ExternalFunction::ShellExecuteA,
                                        {0, address_of(operation), address_of(browser), address_of(parameters),
                                         address_of(directory), 1});
  return result != 2;
}

std::string author_page_address() { return guide_page_address(kDownloadSection); }

std::string forum_page_address() { return guide_page_address(kCommunitySection); }

void prompt_author_page() {
  if (show_prompt("我的网盘存有大量原创修改器，如果你需要修改器，就进来看看吧。点击‘是’按钮立即访问我的网盘。",
                  kYesNoStyle, "Tavisk：") == kAnswerYes) {
    open_web_page(author_page_address());
  }
}

void prompt_forum_page() {
  if (show_prompt("修改器论坛是游戏修改交流平台，是有关游戏修改的一切一切，喜欢修改的朋友一定要进来看看喔。"
                  "点击‘是’按钮立即访问论坛。",
                  kYesNoStyle, "修改器论坛：") == kAnswerYes) {
    open_web_page(forum_page_address());
  }
}

void open_main_window() {
  rt::load_window(window_ref(ui::ids::kMainWindow), rt::Value::control(window_ref(ui::ids::kStartWindow)), false);
  controls::play_clip(ui::assets::clip_window_open());
  // The start window stays alive, hidden: it owns the main window and receives the hot keys.
  controls::set_window_visible(ui::ids::kStartWindow, false);
}

void main_window_created() {
  const std::int32_t receiver = rt::get_window_handle(window_ref(ui::ids::kStartWindow));
  const std::int32_t status_label =
      rt::get_window_handle(rt::ControlRef{ui::ids::kMainWindow, ui::ids::kGameStatusLabel, 0x0001000A});
  register_hot_keys(receiver, status_label);
  rt::set_tray_icon(window_ref(ui::ids::kMainWindow), rt::Value::byte_set(rt::ByteBlock::constant(ui::assets::trainer_icon())),
                    rt::Value::text(std::string(kTrainerTitle)));
}

void show_game_status() {
  const GameProcessId game = game_process_id();
  // A game that is found but whose memory the trainer cannot read (the system
  // refuses access, or the game's data is not there yet, as before a save is
  // loaded) cannot be edited either; the features that write ask the same.
  const GameDataCheck root = check_game_data(game);
  const bool editable = root.present;
  const std::string_view caption = editable    ? " 游戏正在运行，可以修改。"
                                   : game != 0 ? " 无法读写游戏的内存。"
                                               : " 游戏尚未运行，不能修改。";
  controls::set_disabled(ui::ids::kWorldMapSwitch, !editable);
  controls::set_text(ui::ids::kGameStatusLabel, caption);
  controls::set_number(ui::ids::kGameStatusLabel, controls::kLabelColour, editable ? controls::kGreen : controls::kRed);
  if (root.problem == AccessProblem::access_refused) explain_refused_access(game);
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
  // Only a left click (the release of the button) brings the window back.
  if (kind != 1) return;
  controls::set_window_visible(ui::ids::kMainWindow, true);
  controls::play_clip(ui::assets::clip_restore());
}

void confirm_exit() {
  if (show_prompt("真的要退出本修改器吗？", kYesNoStyle, kTrainerTitle) == kAnswerYes) {
    rt::destroy_window(window_ref(ui::ids::kStartWindow));
  }
}

}  // namespace trainer
