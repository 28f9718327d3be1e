// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian field reads for the asset tests; an out-of-range read is a
// test failure, not undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace asset_test {

inline std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    // Written as two comparisons so offset + width is never computed and cannot wrap; an offset
    // exactly at the end with width 0 still passes.
    if (offset > bytes.size() || width > bytes.size() - offset) {
        throw std::out_of_range("read past the end at " + std::to_string(offset));
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        // Byte i goes to bits 8*i upward, low byte first: bytes 34 12 at width 2 give 0x1234.
        value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    }
    return value;
}

inline std::uint16_t u16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(read_le(bytes, offset, 2));
}

inline std::uint32_t u32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return read_le(bytes, offset, 4);
}

inline std::int32_t i32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(read_le(bytes, offset, 4));
}

inline std::string tag(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Called only for its bounds check, so a tag near the end throws instead of reading past the
    // span; the four bytes are then copied as they are.
    read_le(bytes, offset, 4);
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), 4);
}

}  // namespace asset_test
