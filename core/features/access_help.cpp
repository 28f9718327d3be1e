// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/access_help.h"

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "core/features/control_access.h"
#include "core/features/prompts.h"
#include "platform/access_advice.h"
#include "runtime/api.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

constexpr std::uint32_t kWarningStyle = 0x30;  // OK button, warning icon

// The last game process looked at: its facts do not change while it runs.
GameProcessId examined_game = 0;
// Reasons already shown in a prompt; each reason gets at most one prompt until
// forget_access_explanations clears it.
std::set<int> explained_reasons;

}  // namespace

void explain_refused_access(GameProcessId game) {
  // 0 is no game; the game looked at last is not asked about again, so repeated status ticks cost
  // nothing.
  if (game == 0 || game == examined_game) return;
  examined_game = game;
  platform::AccessAdvice advice = platform::memory_access_advice(game);
  // When the reason was explained before, the game stays recorded as examined, so later ticks for
  // it stop at the first check.
  if (!explained_reasons.insert(advice.reason).second) return;
  std::fprintf(stderr, "veldaran3-trainer: the system refuses access to the game's memory (process %u)\n",
               static_cast<unsigned>(game));
  const rt::ControlRef main_window = controls::window_ref(ui::ids::kMainWindow);
  // The advice text is moved into the deferred task because the prompt only opens after the
  // current handler has returned.
  rt::run_after_handler(main_window, [advice = std::move(advice.text), main_window] {
    const std::uintptr_t owner = static_cast<std::uint32_t>(rt::get_window_handle(main_window));
    show_prompt(advice, kWarningStyle, "无法读写游戏内存", owner);
  });
}

}  // namespace trainer

namespace trainer {

void forget_access_explanations() {
  // Both are reset together, so even the same process id is examined and explained again.
  examined_game = 0;
  explained_reasons.clear();
}

}  // namespace trainer
