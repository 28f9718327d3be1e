// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/values/allocation.h"

#include <new>
#include <stdexcept>

#include "runtime/fatal/fatal.h"

namespace rt {

std::string allocation_failure_text(std::size_t bytes) {
  return "分配 " + std::to_string(bytes) + " 字节内存失败!";
}

// allocation_failed is declared [[noreturn]], so fatal_error must not come back here.
void allocation_failed(std::size_t bytes) { fatal_error(0, allocation_failure_text(bytes)); }

std::vector<std::uint8_t> allocate_bytes(std::size_t bytes) {
  // The vector value-initialises its bytes to zero. A size over max_size throws length_error and
  // gets the same fatal error.
  return checked_allocation(bytes, [&] { return std::vector<std::uint8_t>(bytes); });
}

void grow_text(std::string& text, std::size_t bytes) {
  // New characters are NUL; a smaller size shortens the text instead.
  checked_allocation(bytes, [&] { text.resize(bytes); });
}

}  // namespace rt
