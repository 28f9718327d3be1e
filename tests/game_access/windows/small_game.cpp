// SPDX-License-Identifier: GPL-3.0-or-later
// A small Windows program that holds the game's first links where the game
// keeps them, for the tests of the game access: the root pointer at
// 0x640D80 -> root object; root object + 0x50 -> second object, money at
// second + 0x4, the party table's address at second + 0x1B8C; party table
// slot 0 -> member object, whose record begins at + 0x5B4.
//
// A 64-bit process under Wine cannot allocate at 0x640000 (its heap is
// reserved there), so the program is linked at the image base 0x400000
// without relocation and its own zero-filled data section spans the
// game's addresses; every object lies inside it, below 4 GB.
//
// Lines on standard input, answers on standard output:
//   get <hex address>          -> the 32-bit value there, in decimal
//   set <hex address> <value>  -> "ok"
//   quit                       -> ends the program
// With the argument "--refuse-access" its process gets an empty access
// list, so that no other process may open it (as a game run by another user
// or as administrator refuses the trainer).
// It starts by saying "ready <root object> <second> <table> <member>"
// (hexadecimal addresses), or "error <what>" when its data does not reach
// the game's addresses.
#include <windows.h>
#include <aclapi.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::uintptr_t kRootPointer = 0x640D80;
constexpr std::size_t kAreaSize = 0x400000;
alignas(4096) unsigned char area[kAreaSize];

std::uintptr_t area_start() { return reinterpret_cast<std::uintptr_t>(area); }

bool in_area(std::uintptr_t address, std::size_t size) {
  return address >= area_start() && address + size <= area_start() + kAreaSize;
}

void put(std::uintptr_t address, std::uint32_t value) { std::memcpy(reinterpret_cast<void*>(address), &value, 4); }

std::uint32_t take(std::uintptr_t address) {
  std::uint32_t value = 0;
  std::memcpy(&value, reinterpret_cast<const void*>(address), 4);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (argc > 1 && std::strcmp(argv[1], "--refuse-access") == 0) {
    ACL empty;
    if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION) ||
        SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                        nullptr, nullptr, &empty, nullptr) != ERROR_SUCCESS) {
      std::printf("error its access list cannot be set\n");
      return 1;
    }
  }
  // The objects lie in the area's last megabyte, clear of the root pointer.
  const std::uintptr_t objects = (area_start() + kAreaSize - 0x100000) & ~std::uintptr_t{0xFFF};
  if (!in_area(kRootPointer, 4) || !in_area(objects, 0x10000) || objects + 0x10000 > 0xFFFFFFFF ||
      (objects <= kRootPointer && kRootPointer < objects + 0x10000)) {
    std::printf("error the data section %p does not cover 0x640D80\n", static_cast<void*>(area));
    return 1;
  }
  const std::uintptr_t root_object = objects;
  const std::uintptr_t second = objects + 0x1000;
  const std::uintptr_t table = objects + 0x4000;
  const std::uintptr_t member = objects + 0x5000;
  put(kRootPointer, static_cast<std::uint32_t>(root_object));
  put(root_object + 0x50, static_cast<std::uint32_t>(second));
  put(second + 0x4, 12345);  // money
  put(second + 0x1B8C, static_cast<std::uint32_t>(table));
  put(table, static_cast<std::uint32_t>(member));
  for (std::uint32_t offset = 0x514; offset <= 0x5DC; offset += 4) put(member + offset, 1000 + offset);
  std::printf("ready %x %x %x %x\n", static_cast<unsigned>(root_object), static_cast<unsigned>(second),
              static_cast<unsigned>(table), static_cast<unsigned>(member));

  char line[128];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    unsigned long address = 0;
    long value = 0;
    if (std::sscanf(line, "get %lx", &address) == 1 && in_area(address, 4)) {
      std::printf("%ld\n", static_cast<long>(static_cast<std::int32_t>(take(address))));
    } else if (std::sscanf(line, "set %lx %ld", &address, &value) == 2 && in_area(address, 4)) {
      put(address, static_cast<std::uint32_t>(value));
      std::printf("ok\n");
    } else if (std::strncmp(line, "quit", 4) == 0) {
      return 0;
    } else {
      std::printf("error %s", line);
    }
  }
  return 0;
}
