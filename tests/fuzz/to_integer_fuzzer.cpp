// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the text conversions on arbitrary bytes: the GBK reading of numbers,
// the strict and lenient GBK <-> UTF-8 conversions, to_integer, to_text and
// to_lower_case. Besides the sanitizers it checks that valid GBK survives
// GBK -> UTF-8 -> GBK, and that to_integer of a text equals the byte-level
// reading of its GBK form.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "runtime/api.h"
#include "runtime/values/conversions.h"
#include "runtime/values/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::int32_t from_bytes = rt::gbk_to_integer(bytes);

  const std::string lenient = rt::gbk_to_utf8_lenient(bytes);
  (void)rt::utf8_to_gbk_lenient(std::string_view(reinterpret_cast<const char*>(data), size));

  if (const auto utf8 = rt::gbk_to_utf8(bytes)) {
    if (*utf8 != lenient) std::abort();  // valid text converts the same either way
    const auto gbk = rt::utf8_to_gbk(*utf8);
    if (!gbk || gbk->size() != size || (size && std::memcmp(gbk->data(), data, size) != 0)) std::abort();
    // A text without zero bytes reads as its GBK form does.
    if (size == 0 || !std::memchr(data, 0, size)) {
      if (rt::to_integer(rt::Value::text(*utf8)) != from_bytes) std::abort();
    }
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)rt::to_integer(rt::Value::text(text));
  const rt::Value lower = rt::to_lower_case(rt::Value::text(text));
  if (lower.as_text().size() != size) std::abort();

  rt::Array array;
  array.dimensions = {static_cast<std::int32_t>(size)};
  array.elements.assign(bytes.begin(), bytes.end());
  (void)rt::to_text(rt::Value::array(rt::type_code::kByte, std::move(array)));
  return 0;
}
