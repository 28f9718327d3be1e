#include "core/features/access_help.h"

#include <cstdio>

#include "core/features/control_access.h"
#include "core/features/navigation.h"
#include "platform/access_advice.h"
#include "runtime/api.h"
#include "ui/ids/ids.h"

namespace trainer {
namespace {

constexpr std::uint32_t kWarningStyle = 0x30;  // OK button, warning icon

GameProcessId explained_game = 0;

}  // namespace

void explain_refused_access(GameProcessId game) {
  if (game == 0 || game == explained_game) return;
  // Marked before the prompt opens: the prompt waits for the player while
  // the other timers go on, and must not be shown twice for one game.
  explained_game = game;
  const std::string advice = platform::memory_access_advice(platform::access_facts(game));
  std::fprintf(stderr, "veldaran3-trainer: the system refuses access to the game's memory (process %u)\n",
               static_cast<unsigned>(game));
  const std::uintptr_t owner =
      static_cast<std::uint32_t>(rt::get_window_handle(controls::window_ref(ui::ids::kMainWindow)));
  show_prompt(advice, kWarningStyle, "无法读写游戏内存", owner);
}

}  // namespace trainer
