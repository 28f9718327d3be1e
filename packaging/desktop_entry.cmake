# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the menu entry for an install under `prefix`. Under /usr (the Debian
# package) the program and its icon are found by name, on the PATH and in the
# icon theme. Anywhere else the entry names them by their absolute paths: a
# desktop's PATH does not always reach ~/.local/bin or /opt, nor its icon
# theme ~/.local/share/icons or /opt/.../share/icons.

# Text as a desktop entry's string value: a backslash is written doubled.
function(trainer_entry_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A path as the program of an Exec line: quoted when it holds anything but
# plain path characters, with the characters the quotes do not protect
# escaped, and "%" doubled (it starts a field code).
function(trainer_exec_argument path out)
  if(path MATCHES "^[A-Za-z0-9/._+-]+$")
    set(argument "${path}")
  else()
    string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" argument "${path}")
    set(argument "\"${argument}\"")
  endif()
  string(REPLACE "%" "%%" argument "${argument}")
  trainer_entry_string("${argument}" argument)
  set(${out} "${argument}" PARENT_SCOPE)
endfunction()

function(trainer_write_desktop_entry template prefix out)
  cmake_path(NORMAL_PATH prefix)
  string(REGEX REPLACE "(.)/$" "\\1" prefix "${prefix}")
  if(prefix MATCHES "[\n\r]")
    message(FATAL_ERROR "the install prefix holds a line break, which no menu entry can name: ${prefix}")
  endif()
  if(prefix STREQUAL "/usr")
    set(TRAINER_ENTRY_EXEC ${TRAINER_PROGRAM})
    set(TRAINER_ENTRY_TRY_EXEC ${TRAINER_PROGRAM})
    set(TRAINER_ENTRY_ICON ${TRAINER_PROGRAM})
  else()
    trainer_exec_argument("${prefix}/bin/${TRAINER_PROGRAM}" TRAINER_ENTRY_EXEC)
    trainer_entry_string("${prefix}/bin/${TRAINER_PROGRAM}" TRAINER_ENTRY_TRY_EXEC)
    trainer_entry_string("${prefix}/share/icons/hicolor/256x256/apps/${TRAINER_PROGRAM}.png" TRAINER_ENTRY_ICON)
  endif()
  configure_file("${template}" "${out}" @ONLY)
endfunction()
