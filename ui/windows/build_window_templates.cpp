// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: checks the four window descriptions and writes the
// window-template segment to the file named on the command line. Any problem
// is printed and ends the tool with exit code 1, which stops the build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>

#include "runtime/format/segment.h"
#include "ui/assets/assets.h"
#include "ui/windows/template_check.h"
#include "ui/windows/to_segment.h"
#include "ui/windows/windows.h"

namespace {

ui::windows::Bytes copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

ui::windows::WindowAssets embedded_assets() {
  namespace assets = ui::assets;
  ui::windows::WindowAssets out;
  out.start_picture = copy(assets::start_picture());
  out.main_picture = copy(assets::main_picture());
  out.instructions_picture = copy(assets::instructions_picture());
  out.about_picture = copy(assets::about_picture());
  out.trainer_icon = copy(assets::trainer_icon());
  constexpr assets::ButtonLook kLooks[] = {assets::ButtonLook::normal, assets::ButtonLook::hover,
                                           assets::ButtonLook::pressed};
  for (int look = 0; look < 3; ++look) {
    for (int button = 0; button < 4; ++button) {
      out.launcher_buttons[button][look] = copy(assets::launcher_button(button + 1, kLooks[look]));
    }
    out.close_button[look] = copy(assets::close_button(kLooks[look]));
  }
  out.window_open_clip = copy(assets::clip_window_open());
  out.restore_clip = copy(assets::clip_restore());
  return out;
}

bool write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Written beside the target and renamed, so an interrupted build never
  // leaves a half-written segment that looks current.
  const auto temporary = std::filesystem::path(path.string() + ".part");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEGMENT-FILE\n", argv[0]);
    return 2;
  }
  const auto windows = ui::windows::all_windows(embedded_assets());
  const auto problems = ui::windows::check_windows(windows);
  if (!problems.empty()) {
    for (const auto& problem : problems) std::fprintf(stderr, "window templates: %s\n", problem.c_str());
    std::fprintf(stderr, "window templates: %zu problem(s); the segment was not written\n", problems.size());
    return 1;
  }
  try {
    const auto bytes = rt::format::write_segment(ui::windows::to_segment(windows));
    if (!write_file(argv[1], bytes)) {
      std::fprintf(stderr, "window templates: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const rt::format::FormatError& error) {
    std::fprintf(stderr, "window templates: %s\n", error.what.c_str());
    return 1;
  }
  return 0;
}
