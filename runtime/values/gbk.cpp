// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/values/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "runtime/values/allocation.h"

namespace rt {
namespace {

// One converter per direction and thread, opened at first use.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as possible. Returns 0 when all input was consumed, else
  // the errno that stopped it (EILSEQ, EINVAL); `in` and `out` advance.
  int step(const char*& in, std::size_t& in_left, std::string& out, std::size_t& used) {
    while (true) {
      char* out_ptr = out.data() + used;
      std::size_t out_left = out.size() - used;
      char* in_ptr = const_cast<char*>(in);
      const std::size_t rc = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
      const int err = (rc == static_cast<std::size_t>(-1)) ? errno : 0;
      used = out.size() - out_left;
      in = in_ptr;
      if (err == E2BIG) {
        grow_text(out, out.size() * 2 + 16);
        continue;
      }
      if (err == 0) {
        // Flush any shift state (none for these encodings, but harmless).
        out_ptr = out.data() + used;
        out_left = out.size() - used;
        iconv(cd_, nullptr, nullptr, &out_ptr, &out_left);
        used = out.size() - out_left;
      }
      return err;
    }
  }

 private:
  iconv_t cd_;
};

Converter& from_gbk() {
  thread_local Converter c("UTF-8", "GBK");
  return c;
}

Converter& to_gbk() {
  thread_local Converter c("GBK", "UTF-8");
  return c;
}

// Length of the UTF-8 sequence that a lead byte announces (1 for a stray byte).
std::size_t utf8_sequence_length(unsigned char lead, const char* p, std::size_t left) {
  std::size_t n = 1;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4;
  if (n > left) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::optional<std::string> gbk_to_utf8(std::span<const std::uint8_t> gbk) {
  return gbk_to_utf8(std::string_view(reinterpret_cast<const char*>(gbk.data()), gbk.size()));
}

std::optional<std::string> gbk_to_utf8(std::string_view gbk) {
  if (gbk.empty()) return std::string();
  Converter& c = from_gbk();
  if (!c.usable()) return std::nullopt;
  c.reset();
  std::string out;
  grow_text(out, gbk.size() * 3 / 2 + 8);
  std::size_t used = 0;
  const char* in = gbk.data();
  std::size_t left = gbk.size();
  if (c.step(in, left, out, used) != 0) return std::nullopt;
  out.resize(used);
  return out;
}

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  Converter& c = to_gbk();
  if (!c.usable()) return std::nullopt;
  c.reset();
  std::string out;
  grow_text(out, utf8.size() + 8);
  std::size_t used = 0;
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  if (c.step(in, left, out, used) != 0) return std::nullopt;
  out.resize(used);
  return out;
}

std::string gbk_to_utf8_lenient(std::span<const std::uint8_t> gbk) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  if (gbk.empty()) return out;
  Converter& c = from_gbk();
  grow_text(out, gbk.size() * 3 + 8);
  std::size_t used = 0;
  const char* in = reinterpret_cast<const char*>(gbk.data());
  std::size_t left = gbk.size();
  c.reset();
  while (left > 0) {
    if (!c.usable() || c.step(in, left, out, used) != 0) {
      // Replace the byte that could not start a character and go on after it.
      if (out.size() - used < kReplacement.size()) grow_text(out, out.size() * 2 + 16);
      out.replace(used, kReplacement.size(), kReplacement);
      used += kReplacement.size();
      ++in;
      --left;
      if (c.usable()) c.reset();
    }
  }
  out.resize(used);
  return out;
}

std::string utf8_to_gbk_lenient(std::string_view utf8, char replacement) {
  std::string out;
  if (utf8.empty()) return out;
  Converter& c = to_gbk();
  grow_text(out, utf8.size() + 8);
  std::size_t used = 0;
  const char* in = utf8.data();
  std::size_t left = utf8.size();
  c.reset();
  while (left > 0) {
    if (!c.usable() || c.step(in, left, out, used) != 0) {
      // A whole character GBK lacks is skipped as one; a broken sequence byte by byte.
      const std::size_t n = utf8_sequence_length(static_cast<unsigned char>(*in), in, left);
      if (used == out.size()) grow_text(out, out.size() * 2 + 16);
      out[used++] = replacement;
      in += n;
      left -= n;
      if (c.usable()) c.reset();
    }
  }
  out.resize(used);
  return out;
}

}  // namespace rt
