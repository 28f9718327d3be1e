# SPDX-License-Identifier: GPL-3.0-or-later
# trainer_embed_files(<target> SECTION <name> FILES <symbol> <file> [<symbol> <file> ...])
# Puts each file's bytes whole into the target as constant data, between the
# symbols <symbol> and <symbol>_end (declare them extern "C" const
# std::uint8_t[]). The assembler's .incbin pulls the files in, which builds
# in a blink where a C++ array literal of megabytes would take the compiler a
# long while. The section is read-only data in the platform's object format:
# ELF (.rodata.<name>, symbols hidden from other modules) or PE/COFF
# (.rdata$<name>, where nothing is exported unless asked). Symbols carry the
# target's prefix of C names (none on x86-64; "_" on 32-bit Windows).
function(trainer_embed_files target)
  cmake_parse_arguments(E "" "SECTION" "FILES" ${ARGN})
  if(TRAINER_PLATFORM STREQUAL "windows")
    # The PE/COFF assembler has no .pushsection: the generated file holds
    # nothing else, and goes back to .text at its end.
    set(section_line ".section .rdata$${E_SECTION},\\\"dr\\\"")
    set(section_end ".text")
    set(hide "")
  else()
    set(section_line ".pushsection .rodata.${E_SECTION},\\\"a\\\",@progbits")
    set(section_end ".popsection")
    set(hide ON)
  endif()
  set(asm_lines "")
  set(paths "")
  list(LENGTH E_FILES count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET E_FILES ${i} symbol)
    list(GET E_FILES ${j} path)
    list(APPEND paths "${path}")
    string(REPLACE "\\" "\\\\\\\\" quoted "${path}")
    string(REPLACE "\"" "\\\\\\\"" quoted "${quoted}")
    foreach(name IN ITEMS ${symbol} ${symbol}_end)
      string(APPEND asm_lines "    \".globl \" C_NAME(${name}) \"\\n\"\n")
      if(hide)
        string(APPEND asm_lines "    \".hidden \" C_NAME(${name}) \"\\n\"\n")
      endif()
      if(name STREQUAL symbol)
        string(APPEND asm_lines
          "    \".balign 16\\n\"\n"
          "    C_NAME(${name}) \":\\n\"\n"
          "    \".incbin \\\"${quoted}\\\"\\n\"\n")
      else()
        string(APPEND asm_lines "    C_NAME(${name}) \":\\n\"\n")
      endif()
    endforeach()
  endforeach()

  set(source "${CMAKE_CURRENT_BINARY_DIR}/${E_SECTION}_data.cpp")
  # Written beside and copied only when it changed, so that configuring again
  # does not rebuild the data object.
  file(WRITE "${source}.new"
"// Written by trainer_embed_files (cmake/TrainerEmbed.cmake): files included whole.
#define TRAINER_TEXT(x) #x
#define TRAINER_PREFIXED(prefix, name) TRAINER_TEXT(prefix) #name
#define C_NAME(name) TRAINER_PREFIXED(__USER_LABEL_PREFIX__, name)
__asm__(
    \"${section_line}\\n\"
${asm_lines}    \"${section_end}\\n\");
")
  configure_file("${source}.new" "${source}" COPYONLY)
  target_sources(${target} PRIVATE "${source}")
  # The compiler does not see .incbin files as dependencies; this makes a
  # changed file rebuild the data object.
  set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${paths}")
endfunction()
