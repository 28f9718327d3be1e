// SPDX-License-Identifier: GPL-3.0-or-later
// Writes seed corpora for the fuzzers, made by the writers so that the seeds
// are well-formed and the fuzzer starts from deep inside the formats.
//   fuzz_seeds <fuzzer name> <folder>
// Writes nothing (and succeeds) for a fuzzer it has no seeds for.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/format/segment.h"
#include "tests/format/sample_segment.h"
#include "tests/fuzz/block_list.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the bytes in binary mode to the file `name` inside `folder`, replacing any file already
// there.
void save(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes text_bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// Default and non-default blocks of every codec, by codec index.
std::vector<std::pair<std::string, Bytes>> block_seeds() {
  using namespace rt::format;
  std::vector<std::pair<std::string, Bytes>> seeds;
  rt::format::fuzzing::for_each_block_codec([&](std::string_view name, auto parse, auto write) {
    using Block = decltype(parse(std::span<const std::uint8_t>(), Keep::copies).block);
    Block block{};
    seeds.emplace_back(std::string(name) + "_default", write(block));
    // An empty input is also a seed for each codec, besides its default block written out.
    seeds.emplace_back(std::string(name) + "_empty", Bytes{});
  });
  // A few richer blocks, so that the lists and fonts have contents.
  ComboBoxBlock combo;
  combo.items = {" 无", " 金", " 木", " 水", " 火", " 土"};
  seeds.emplace_back("combo_box_items", write_combo_box_block(combo));
  PageControlBlock pages;
  pages.pages = {PageEntry{" Arvel "}, PageEntry{"修改特殊数据"}};
  seeds.emplace_back("page_control_pages", write_page_control_block(pages));
  TransLabelBlock label;
  label.font = default_tab_font();
  label.caption = "提示：数据尚未读取。";
  seeds.emplace_back("trans_label_font", write_trans_label_block(label));
  WindowBlock window;
  window.version = 3;
  window.title = "标题";
  seeds.emplace_back("window_v3", write_window_block(window));
  return seeds;
}

// Returns the index, in `for_each_block_codec` order, of the first codec whose name begins
// `prefix`, or -1 when none does.
int codec_index(const std::string& prefix) {
  int index = 0, found = -1;
  rt::format::fuzzing::for_each_block_codec([&](std::string_view name, auto, auto) {
    // Only the first match counts, so a codec name that is itself a prefix of a later codec's name
    // wins when it comes first.
    if (prefix.rfind(name, 0) == 0 && (found < 0)) found = index;
    ++index;
  });
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <fuzzer name> <folder>\n");
    return 2;
  }
  const std::string fuzzer = argv[1];
  const fs::path folder = argv[2];
  // Creating the folder first lets the caller name one that does not exist yet.
  fs::create_directories(folder);

  if (fuzzer == "segment") {
    rt::format::Segment small = rt::format::samples::sample_segment();
    save(folder, "sample", rt::format::write_segment(small));
    // Keeps just the first window of the sample, giving a second, smaller well-formed segment.
    small.windows.resize(1);
    save(folder, "one_window", rt::format::write_segment(small));
    save(folder, "empty", rt::format::write_segment({}));
  } else if (fuzzer == "to_integer") {
    for (std::string_view s : {" -42", "9999999999", "12abc", "+7", "\t\n5", ""}) {
      // Names each seed by its length and the value of its first byte (0 for the empty text), so
      // every seed in the list gets its own file.
      save(folder, "ascii_" + std::to_string(s.size()) + "_" + std::to_string(s.empty() ? 0 : s[0]), text_bytes(s));
    }
    save(folder, "full_width_digits", Bytes{0xA3, 0xB1, 0xA3, 0xB2, 0xA3, 0xB3});
    save(folder, "full_width_sign", Bytes{0xA1, 0xA1, 0xA3, 0xAD, 0xA3, 0xB4, 0xA3, 0xB2});
    save(folder, "chinese_then_digits", Bytes{0xB1, 0xE0, 0x31, 0x32});
    save(folder, "lead_at_end", Bytes{0x31, 0xA3});
  } else if (fuzzer.rfind("block_", 0) == 0) {
    // The codec name, or "all", after the "block_" prefix.
    const std::string which = fuzzer.substr(6);
    for (const auto& [name, bytes] : block_seeds()) {
      if (which == "all") {
        // The all-codecs fuzzer reads its first byte as the codec index, so each seed is prefixed
        // with the index of the codec it came from.
        Bytes tagged{static_cast<std::uint8_t>(codec_index(name))};
        tagged.insert(tagged.end(), bytes.begin(), bytes.end());
        save(folder, name, tagged);
      } else if (name.rfind(which + "_", 0) == 0 && codec_index(name) == codec_index(which)) {
        save(folder, name, bytes);
      }
    }
  }
  // An unknown fuzzer name falls through to here and succeeds without writing anything.
  return 0;
}
