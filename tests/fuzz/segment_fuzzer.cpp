// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the window-template segment reader: any input either reads or throws
// FormatError, never reads outside the input; a segment that reads is written
// back to bytes that read to the same description and write to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "runtime/format/segment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rt::format;
  Segment segment;
  try {
    segment = read_segment(std::span<const std::uint8_t>(data, size));
  } catch (const FormatError&) {
    return 0;
  }
  std::vector<std::uint8_t> written;
  try {
    written = write_segment(segment);
  } catch (const FormatError&) {
    std::abort();  // everything the reader accepts must be writable
  }
  try {
    if (!(read_segment(written) == segment)) std::abort();
  } catch (const FormatError&) {
    std::abort();
  }
  if (write_segment(segment) != written) std::abort();
  return 0;
}
