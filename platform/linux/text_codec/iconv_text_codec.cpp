// SPDX-License-Identifier: GPL-3.0-or-later
// GBK <-> UTF-8 with glibc's iconv ("GBK", which includes 0x80 for the euro
// sign as code page 936 does).
#include <iconv.h>

#include <cerrno>

#include "platform/text_codec.h"

namespace platform {
namespace {

// One converter per direction and thread, opened at first use: iconv
// descriptors are not safe to share between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  TextCodecStep convert(std::string_view in, std::span<char> out) {
    // A converter that could not be opened converts nothing.
    if (!usable()) return {0, 0, TextCodecStep::Stop::bad_input};
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in_ptr = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    const std::size_t rc = iconv(cd_, &in_ptr, &in_left, &out_ptr, &out_left);
    const int err = (rc == static_cast<std::size_t>(-1)) ? errno : 0;
    TextCodecStep step;
    if (err == E2BIG) {
      step.stop = TextCodecStep::Stop::output_full;
    } else if (err != 0) {
      step.stop = TextCodecStep::Stop::bad_input;  // EILSEQ, or EINVAL: ends inside a character
    } else {
      // Flush any shift state (none for these encodings, but harmless).
      iconv(cd_, nullptr, nullptr, &out_ptr, &out_left);
    }
    step.read = in.size() - in_left;
    step.written = out.size() - out_left;
    return step;
  }

 private:
  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

}  // namespace

TextCodecStep gbk_to_utf8(std::string_view gbk, std::span<char> utf8) {
  thread_local Converter c("UTF-8", "GBK");
  return c.convert(gbk, utf8);
}

TextCodecStep utf8_to_gbk(std::string_view utf8, std::span<char> gbk) {
  thread_local Converter c("GBK", "UTF-8");
  return c.convert(utf8, gbk);
}

}  // namespace platform
