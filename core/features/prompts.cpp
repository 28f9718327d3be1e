// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/features/prompts.h"

#include <string>

#include "core/external_functions.h"
#include "runtime/api.h"

namespace trainer {

// Both texts are kept in local strings until the call returns, because the system reads them
// through raw pointers during the call.
std::int32_t show_prompt(std::string_view text, std::uint32_t style, std::string_view caption, std::uintptr_t owner,
                         std::uint32_t timeout_ms) {
  // Texts cross the system's ANSI interface as GBK.
  const std::string ansi_text = rt::to_ansi_text(text);
  const std::string ansi_caption = rt::to_ansi_text(caption);
  const auto address_of = [](const std::string& ansi) { return reinterpret_cast<rt::Word>(ansi.c_str()); };
  rt::Word result = 0;
  // A time-out of 0 selects the plain message box, which stays open until a button is pressed.
  if (timeout_ms == 0) {
    result = call_external(ExternalFunction::MessageBoxA,
                           {owner, address_of(ansi_text), address_of(ansi_caption), style});
  } else {
    result = call_external(ExternalFunction::MessageBoxTimeoutA,
                           {owner, address_of(ansi_text), address_of(ansi_caption), style, 0, timeout_ms});
  }
  // For example, a Yes press returns 6 from the system and 5 here, which matches kAnswerYes.
  return static_cast<std::int32_t>(result) - 1;
}

}  // namespace trainer
