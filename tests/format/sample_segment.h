// SPDX-License-Identifier: GPL-3.0-or-later
// A small hand-made segment with every kind of record the trainer's windows
// use: two windows, a PageControl with two pages (the second empty), a
// GroupBox with children, event bindings with and without a routine, and one
// block of each control type. Shared by the format tests and the fuzzers'
// seed generator.
#pragma once

#include "runtime/format/segment.h"

namespace rt::format::samples {

inline constexpr std::uint32_t kWindowA = 0x52000101;
inline constexpr std::uint32_t kWindowB = 0x52000201;
inline constexpr std::uint32_t kPages = 0x16000110;
inline constexpr std::uint32_t kGroup = 0x16000111;

Segment sample_segment();

}  // namespace rt::format::samples
