// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's guide as a web page (its README, rendered at build time).
//
// The program opens the guide from the one folder its build put it in,
// recorded in the program file: the build tree's folder when built, the
// install's share/doc/veldaran3-trainer once installed (the install writes it
// into the installed file, as only the install knows its prefix). It never
// looks beside wherever the program file lies: a copy in a folder that others
// can write to would open pages that they put there. No setting or variable
// can send the browser anywhere else either.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trainer {

// The sections the start window's two link buttons open. Each has a small
// page of its own that forwards to its place in the guide: a desktop's
// xdg-open drops the "#section" part of a file address.
inline constexpr std::string_view kDownloadSection = "download";
inline constexpr std::string_view kCommunitySection = "community";

// The folder this running program's guide is in.
std::filesystem::path guide_folder();

// The file:// address of a section's page in `folder`, every byte outside
// letters, digits, "-._~/" percent-encoded (a folder with a space or a
// non-ASCII name stays one valid address).
std::string guide_page_address(const std::filesystem::path& folder, std::string_view section);

// The same for this running program.
std::string guide_page_address(std::string_view section);

// The guide folder recorded in a program file's bytes; none when the bytes
// hold no record, or more than one.
std::optional<std::filesystem::path> guide_folder_recorded_in(const std::vector<char>& program);

// Writes `folder` into the program file's record (the install does, for its
// prefix); false, with the reason in `error`, when the bytes hold no single
// record or the folder's name is too long for it.
bool record_guide_folder(std::vector<char>& program, const std::filesystem::path& folder, std::string& error);

}  // namespace trainer
