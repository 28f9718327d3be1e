// SPDX-License-Identifier: GPL-3.0-or-later
// Builds stored bytes field by field for tests, independently of the writer,
// and remembers where named fields start so that tests can damage them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rt::format::testing {

class StoredBytes {
 public:
  StoredBytes& u32(std::uint32_t v, const std::string& mark = {}) {
    note(mark);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  StoredBytes& raw(std::string_view s, const std::string& mark = {}) {
    note(mark);
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StoredBytes& zeros(std::size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
  std::size_t at(const std::string& mark) const { return marks.at(mark); }
  std::size_t size() const { return bytes.size(); }

  void put_u32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::size_t> marks;

 private:
  void note(const std::string& mark) {
    if (!mark.empty()) marks[mark] = bytes.size();
  }
};

}  // namespace rt::format::testing
