// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/user32/user32.h"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "runtime/external/external.h"
#include "runtime/host/runtime.h"
#include "runtime/host/unit.h"
#include "runtime/user32/message_box.h"
#include "runtime/values/gbk.h"

namespace rt::user32 {
namespace {

using platform::Word;

// Address 0 gives an empty text, so a null caption gets the box's default caption. Otherwise the
// bytes up to the first NUL are read as GBK and turned into UTF-8.
std::string text_at(Word address) {
  if (address == 0) return {};
  const auto* text = reinterpret_cast<const char*>(address);
  // Outside text: a byte that is no GBK character shows as a replacement mark.
  return gbk_to_utf8_lenient(std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)));
}

// The handle is cut to a signed 32-bit value and looked up in the runtime's handle table. Whatever
// the lookup returns becomes the box's owner.
const Unit* owner_of(Word handle) { return Runtime::instance().unit_by_handle(static_cast<std::int32_t>(handle)); }

// MessageBoxA(owner, text, caption, style)
Word message_box(std::span<const Word> a) {
  // The result is widened through uint32 so its 32 bits are carried as an unsigned value.
  return static_cast<Word>(static_cast<std::uint32_t>(show_message_box(
      {.owner = owner_of(a[0]), .text = text_at(a[1]), .caption = text_at(a[2]),
       .style = static_cast<std::uint32_t>(a[3]), .timeout_ms = 0})));
}

// MessageBoxTimeoutA(owner, text, caption, style, language, milliseconds)
Word message_box_timeout(std::span<const Word> a) {
  // Argument a[4], the language, is never read. a[5] is the time-out in milliseconds.
  return static_cast<Word>(static_cast<std::uint32_t>(show_message_box(
      {.owner = owner_of(a[0]), .text = text_at(a[1]), .caption = text_at(a[2]),
       .style = static_cast<std::uint32_t>(a[3]), .timeout_ms = static_cast<std::uint32_t>(a[5])})));
}

// Each third field matches how many arguments its handler indexes: four for a[0..3], six for
// a[0..5].
constexpr std::array<platform::ExternalRoutine, 2> kRoutines = {{
    {"MessageBoxA", 0, 4, &message_box},
    {"MessageBoxTimeoutA", 0, 6, &message_box_timeout},
}};

// This has static storage, so the address handed to registration stays valid for the program's
// whole life.
constexpr platform::ExternalLibrary kLibrary{"User32.dll", kRoutines};

}  // namespace

const platform::ExternalLibrary& library() { return kLibrary; }
void register_library() { external::register_external_library(&kLibrary); }
// Forgetting the library needs the same address that was registered.
void unregister_library() { external::unregister_external_library(&kLibrary); }

}  // namespace rt::user32
