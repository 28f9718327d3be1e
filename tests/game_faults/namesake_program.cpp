// SPDX-License-Identifier: GPL-3.0-or-later
// A program that is not the game but is started under the game's name, built
// at fixed addresses (not position independent) the way ordinary 32-bit-era
// programs are: at 0x63F790 and 0x640D84 it holds readable pointers to its
// own data, as the game holds the battle and position pointers there, and at
// 0x640D7C a chain like the game's first position; at 0x640D80, where the
// game keeps the root of its data, it holds nothing (0).
//
// It speaks the stand-in game's start line and two commands on standard input:
//   check  -> "ok clean", or "ok changed N first +OFFSET" (bytes of its data
//             or its fixed pages that differ from how it laid them out)
//   quit   -> "ok", then it ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::uintptr_t kFixedPagesAddress = 0x63F000;

// Placed at 0x63F000 by the link (see CMakeLists.txt).
__attribute__((section(".namesake_fixed"), aligned(4096), used)) volatile unsigned char fixed_pages[0x2000] = {1};

// Its own data, reached through the pointers in the fixed pages.
__attribute__((aligned(4096))) volatile unsigned char data[0x10000];

void put(volatile unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t address_of(volatile unsigned char* at) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(at));
}

volatile unsigned char* fixed(std::uint32_t address) { return fixed_pages + (address - kFixedPagesAddress); }

}  // namespace

int main() {
  if (reinterpret_cast<std::uintptr_t>(fixed_pages) != kFixedPagesAddress ||
      reinterpret_cast<std::uintptr_t>(data + sizeof data) > 0xFFFFFFFFu) {
    std::printf("error: not laid out at the fixed addresses (pages at %p, data at %p)\n",
                static_cast<void*>(const_cast<unsigned char*>(fixed_pages)),
                static_cast<void*>(const_cast<unsigned char*>(data)));
    return 1;
  }
  // Bytes that would tell any change, and values a move or the end of a
  // battle would act on: positions in the middle of the map, flag 0.
  for (std::size_t i = 0; i < sizeof data; ++i) data[i] = static_cast<unsigned char>(i * 7 + 3);
  put(data + 0x3300, 0);                                   // as a battle-end flag
  put(data + 0x5000 + 0x32C, address_of(data + 0x6000));   // as the link to position 1
  put(data + 0x6000 + 0x4, 1000);                          // as position 1 x
  put(data + 0x6000 + 0x8, 1000);                          // as position 1 y
  put(data + 0x8000 + 0x68, 1000);                         // as position 2 x
  put(data + 0x8000 + 0x6C, 1000);                         // as position 2 y
  std::memset(const_cast<unsigned char*>(fixed_pages), 0, sizeof fixed_pages);
  put(fixed(0x63F790), address_of(data));
  put(fixed(0x640D7C), address_of(data + 0x5000));
  put(fixed(0x640D84), address_of(data + 0x8000));
  // 0x640D80 stays 0: no game data behind it.

  const std::vector<unsigned char> laid_out_data(data, data + sizeof data);
  const std::vector<unsigned char> laid_out_pages(fixed_pages, fixed_pages + sizeof fixed_pages);

  std::cout << "ready pid=" << getpid() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "quit") {
      std::cout << "ok" << std::endl;
      return 0;
    }
    if (line != "check") {
      std::cout << "error unknown command" << std::endl;
      continue;
    }
    std::size_t changed = 0;
    std::string first;
    auto compare = [&](const volatile unsigned char* now, const std::vector<unsigned char>& was, const char* where) {
      for (std::size_t i = 0; i < was.size(); ++i) {
        if (now[i] == was[i]) continue;
        if (changed++ == 0) first = std::string(where) + "+" + std::to_string(i);
      }
    };
    compare(data, laid_out_data, "data");
    compare(fixed_pages, laid_out_pages, "fixed");
    if (changed == 0) {
      std::cout << "ok clean" << std::endl;
    } else {
      std::cout << "ok changed " << changed << " first " << first << std::endl;
    }
  }
  return 0;
}
