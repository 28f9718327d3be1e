#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file includes only the kinds of headers its folder may use
# (include_rules.txt): the trainer's logic, the window data and the runtime's
# toolkit-free part name no toolkit and no operating system, so that another
# toolkit or system is a folder of its own.
#   include_rules_test.sh <source folder>
# Before the real tree, the check is run on a small tree with one file of
# each kind in a folder that may not use it, and must name every one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rules=$here/include_rules.txt

# Sets `kind` to the kind of a header, empty for the language's own and the
# project's.
kind_of() {
  kind=
  case $1 in
    Q* | Qt*/* | qpa/* | private/q*) kind=toolkit ;;
    unistd.h | sys/* | dlfcn.h | iconv.h | fcntl.h | spawn.h | pwd.h | grp.h | dirent.h | poll.h | elf.h | \
      link.h | linux/* | sched.h | termios.h | pthread.h | wait.h | syslog.h | netinet/* | arpa/* | net/* | \
      semaphore.h | pty.h | utmp.h | err.h | signal.h | xcb/* | X11/* | \
      windows.h | winuser.h | wingdi.h | winbase.h | winnt.h | shellapi.h | shlwapi.h | shlobj.h | \
      tlhelp32.h | psapi.h | mmsystem.h | mmreg.h | commctrl.h | objbase.h | io.h | process.h | direct.h | \
      winsock2.h | ws2tcpip.h) kind=os ;;
    AL/* | alsa/*) kind=sound ;;
  esac
}

# Prints "file: <header> (kind)" for every include outside its allowed folders.
check_tree() {  # root
  local root=$1 file header kind allowed ok folder
  declare -A allowed_for=()
  while read -r kind folders; do
    [[ -z $kind || $kind == \#* ]] && continue
    allowed_for[$kind]=$folders
  done <"$rules"
  while IFS= read -r -d '' file; do
    file=${file#"$root"/}
    while IFS= read -r header; do
      kind_of "$header"
      [[ -n $kind ]] || continue
      allowed=${allowed_for[$kind]-}
      ok=0
      for folder in $allowed; do
        [[ $file == "$folder"* ]] && ok=1
      done
      ((ok)) || echo "$file: <$header> ($kind)"
    done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<([^>]+)>.*/\1/p' "$root/$file")
  done < <(find "$root" \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o \
             -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) -print0 | sort -z)
}

fails=0

# The check itself: a tree with one header of each kind where it is not allowed
# and the same headers where they are.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{core/game,ui/windows,runtime/values,runtime/qt,runtime/sound/openal,platform/linux/process,platform/windows}
printf '#include <QWidget>\n#include <vector>\n' >"$scratch/core/game/a.cpp"
printf '  #  include <unistd.h>\n' >"$scratch/ui/windows/b.h"
printf '#include <windows.h>\n#include <AL/al.h>\n' >"$scratch/runtime/values/c.cpp"
printf '#include <QWidget>\n#include <xcb/xcb.h>\n#include <AL/al.h>\n' >"$scratch/runtime/qt/d.cpp"
printf '#include <AL/al.h>\n' >"$scratch/runtime/sound/openal/g.cpp"
printf '#include <sys/uio.h>\n' >"$scratch/platform/linux/process/e.cpp"
printf '#include <tlhelp32.h>\n#include "core/game/a.h"\n' >"$scratch/platform/windows/f.cpp"
expected="core/game/a.cpp: <QWidget> (toolkit)
runtime/qt/d.cpp: <AL/al.h> (sound)
runtime/values/c.cpp: <windows.h> (os)
runtime/values/c.cpp: <AL/al.h> (sound)
ui/windows/b.h: <unistd.h> (os)"
found=$(check_tree "$scratch")
if [[ $found != "$expected" ]]; then
  echo "FAIL: the check does not tell allowed from forbidden includes; on a small tree it found:" >&2
  echo "$found" >&2
  echo "where it should have found:" >&2
  echo "$expected" >&2
  fails=1
fi

found=$(check_tree "$1")
if [[ -n $found ]]; then
  echo "FAIL: headers included outside the folders allowed for them (tests/architecture/include_rules.txt):" >&2
  echo "$found" >&2
  fails=1
fi
exit $fails
