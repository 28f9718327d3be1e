// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/window_template_segment.h"

// The segment file is written by the build tool; the assembler copies it into
// read-only data, so the program carries it as constant bytes.
__asm__(
    ".pushsection .rodata.trainer_window_templates,\"a\",@progbits\n"
    ".balign 16\n"
    ".globl trainer_window_templates_begin\n"
    ".hidden trainer_window_templates_begin\n"
    "trainer_window_templates_begin:\n"
    ".incbin \"" TRAINER_UI_SEGMENT_FILE "\"\n"
    ".globl trainer_window_templates_end\n"
    ".hidden trainer_window_templates_end\n"
    "trainer_window_templates_end:\n"
    ".popsection\n");

extern "C" const std::uint8_t trainer_window_templates_begin[];
extern "C" const std::uint8_t trainer_window_templates_end[];

namespace ui {

std::span<const std::uint8_t> window_template_segment() {
  return {trainer_window_templates_begin, trainer_window_templates_end};
}

}  // namespace ui
