// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's guide as a web page (its README, rendered at build time). The
// build tree, the Debian package and an install into any prefix all put the
// pages in share/doc/veldaran3-trainer beside the program's own folder, so the
// program finds them from where it runs: no setting or variable can send the
// browser anywhere else.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace trainer {

// The sections the start window's two link buttons open. Each has a small
// page of its own that forwards to its place in the guide: a desktop's
// xdg-open drops the "#section" part of a file address.
inline constexpr std::string_view kDownloadSection = "download";
inline constexpr std::string_view kCommunitySection = "community";

// The folder the pages are in, for the program at `program`.
std::filesystem::path guide_folder(const std::filesystem::path& program);

// The file:// address of a section's page for the program at `program`, every
// byte outside letters, digits, "-._~/" percent-encoded (a folder with a space
// or a non-ASCII name stays one valid address).
std::string guide_page_address(const std::filesystem::path& program, std::string_view section);

// The same for this running program, found through /proc/self/exe; where that
// cannot be read, the Debian package's place.
std::string guide_page_address(std::string_view section);

}  // namespace trainer
