// SPDX-License-Identifier: GPL-3.0-or-later
// Memory for values whose size comes from outside data (texts, byte-sets,
// arrays). A failed allocation is the runtime's fatal error
// "分配 N 字节内存失败!" with the byte count, as for every runtime block; the
// process ends there, so callers never see a half-made value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// Reports the failed allocation of `bytes` bytes through rt::fatal_error.
[[noreturn]] void allocation_failed(std::size_t bytes);

// The fatal message for a failed allocation of `bytes` bytes.
std::string allocation_failure_text(std::size_t bytes);

// `bytes` bytes, zero-filled.
std::vector<std::uint8_t> allocate_bytes(std::size_t bytes);

// Resizes a text buffer to `bytes` bytes (new bytes are zero).
void grow_text(std::string& text, std::size_t bytes);

// Runs `make` and turns an allocation failure into the fatal error for `bytes`.
template <typename Make>
auto checked_allocation(std::size_t bytes, Make&& make) -> decltype(make()) {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    allocation_failed(bytes);
  } catch (const std::length_error&) {
    allocation_failed(bytes);
  }
}

}  // namespace rt
