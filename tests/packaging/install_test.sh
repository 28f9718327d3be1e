#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built tree into temporary prefixes, as the README says
# (--strip), and checks it file by file: the menu entry
# (desktop-file-validate), the software-centre description (appstreamcli),
# the icons, the manual page, the guide the link buttons open, the licence;
# then takes the last install away again (the uninstall target).
#   install_test.sh <build folder> <source folder> <guide_address>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_folder=$2
guide_address=$3
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream identify:imagemagick \
              convert:imagemagick man:man-db readelf:binutils
make_scratch

metainfo=share/metainfo/io.veldaran3_trainer.trainer.metainfo.xml
expected="bin/veldaran3-trainer
share/applications/veldaran3-trainer.desktop
$metainfo
share/man/man1/veldaran3-trainer.1.gz
share/doc/veldaran3-trainer/README.md
share/doc/veldaran3-trainer/README.html
share/doc/veldaran3-trainer/download.html
share/doc/veldaran3-trainer/community.html
share/doc/veldaran3-trainer/copyright
share/doc/veldaran3-trainer/COPYING
share/doc/veldaran3-trainer/changelog.Debian.gz"
sizes="16 24 32 48 64 128 256"
for size in $sizes; do
  expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/veldaran3-trainer.png"
done
for picture in "$source_folder"/docs/screenshots/*.png; do
  [[ -e $picture ]] && expected+=$'\n'"share/doc/veldaran3-trainer/docs/screenshots/$(basename "$picture")"
done

# Each value of the menu entry's key, as written.
value() { sed -n "s/^$(sed 's/[][]/\\&/g' <<<"$2")=//p" "$1"; }

# Installs into `prefix` and checks what the prefix decides: the files, the
# program run from there and by the menu entry, the entry's paths, the guide.
check_install() {  # prefix
  local prefix=$1 program entry command
  if ! cmake --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install into $prefix failed"
    return
  fi
  expect_eq "installed files in $prefix" "$(sort <<<"$expected")" \
    "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
  program=$prefix/bin/veldaran3-trainer
  expect_eq "version of $program" "veldaran3-trainer 1.0.0" "$("$program" --version 2>&1)"
  # Stripped: the built program has its symbol table, the installed one none.
  expect_eq "symbol tables of $program" "" "$(readelf -S --wide "$program" | grep -o '\.symtab')"
  cmp -s "$source_folder/COPYING" "$prefix/share/doc/veldaran3-trainer/COPYING" ||
    fail "the installed COPYING differs from the project's"

  entry=$prefix/share/applications/veldaran3-trainer.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  # Outside /usr the entry names the program and its icon by their absolute
  # paths; its command line, read as the desktop reads it (the string's "\\"
  # first, then "%%" as "%", then the quoting, which is a shell's double
  # quoting), runs the installed program with no PATH to find it by.
  expect_eq "TryExec in $prefix" "$program" "$(value "$entry" TryExec | sed 's/\\\\/\\/g')"
  expect_eq "Icon in $prefix" "$prefix/share/icons/hicolor/256x256/apps/veldaran3-trainer.png" \
    "$(value "$entry" Icon | sed 's/\\\\/\\/g')"
  command=$(value "$entry" Exec | sed 's/\\\\/\\/g; s/%%/%/g')
  expect_eq "the entry's command in $prefix, run" "veldaran3-trainer 1.0.0" \
    "$(env -i /bin/sh -c "$command --version" 2>&1)"

  expect_guide_pages "$guide_address" "$program"
  # The install told the program where it put the guide.
  expect_eq "the guide the program in $prefix opens" "$prefix/share/doc/veldaran3-trainer/download.html" \
    "$(page_of_address "$("$guide_address" "$program" download)")"
  expect_guide_tables "$prefix/share/doc/veldaran3-trainer/README.html" "$source_folder/README.md"
  cmp -s "$source_folder/README.md" "$prefix/share/doc/veldaran3-trainer/README.md" ||
    fail "the installed README differs from the project's"
}

[[ $(readelf -S --wide "$build/core/program/veldaran3-trainer") == *.symtab* ]] ||
  fail "the built program has no symbol table: the check of the stripped install shows nothing"
check_install "$scratch/prefix"
# A prefix with a blank and the characters a desktop's command line treats
# specially.
odd_prefix="$scratch/my \$games \"x\" 100%"
check_install "$odd_prefix"

# The uninstall target takes away the last install, and only that one: no
# file and no folder of the trainer's own is left in its prefix, and the
# install before it stays whole.
if ! cmake --build "$build" --target uninstall >"$scratch/uninstall.log" 2>&1; then
  cat "$scratch/uninstall.log" >&2
  fail "the uninstall target failed"
fi
expect_eq "files left after uninstalling $odd_prefix" "" "$(cd "$odd_prefix" && find . -type f)"
expect_eq "the trainer's folders left after uninstalling $odd_prefix" "" \
  "$(cd "$odd_prefix" && find . -name 'veldaran3-trainer*')"
expect_eq "installed files in $scratch/prefix after uninstalling the other" "$(sort <<<"$expected")" \
  "$(cd "$scratch/prefix" && find . -type f | sed 's|^\./||' | sort)"
prefix=$scratch/prefix

# The menu entry, key by key.
entry=$prefix/share/applications/veldaran3-trainer.desktop
expect_eq "first line of the entry" "[Desktop Entry]" "$(head -n1 "$entry")"
expect_eq "Type" "Application" "$(value "$entry" Type)"
expect_eq "Name" "Veldaran3 Trainer" "$(value "$entry" Name)"
expect_eq "Name[zh_CN]" "Veldaran3多功能修改器" "$(value "$entry" 'Name[zh_CN]')"
expect_eq "Exec" "$prefix/bin/veldaran3-trainer" "$(value "$entry" Exec)"
# One main category, so that menus list the trainer once.
expect_eq "Categories" "Utility;" "$(value "$entry" Categories)"
expect_eq "Terminal" "false" "$(value "$entry" Terminal)"
[[ -n $(value "$entry" Comment) ]] || fail "the entry has no Comment"
expect_eq "keys given twice" "" "$(grep -o '^[^=]*=' "$entry" | sort | uniq -d)"

# The software centres' description.
appstreamcli validate --pedantic --no-net "$prefix/$metainfo" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate --pedantic rejects $metainfo"; }
grep -q '<launchable type="desktop-id">veldaran3-trainer.desktop</launchable>' "$prefix/$metainfo" ||
  fail "the metainfo does not name the menu entry"
grep -q '<binary>veldaran3-trainer</binary>' "$prefix/$metainfo" || fail "the metainfo does not name the program"
# Screenshots come only from a web address: none by default, and with the
# web folder given, each picture of docs/screenshots under its own name there,
# the main window first, in a description that still passes.
expect_eq "screenshots without a web folder" "" "$(grep '<screenshot' "$prefix/$metainfo")"
cmake -DTEMPLATE="$source_folder/packaging/veldaran3-trainer.metainfo.xml.in" -DOUTPUT="$scratch/shots.metainfo.xml" \
      -DVERSION=1.0.0 -DCOMPONENT_ID=io.veldaran3_trainer.trainer -DPROGRAM=veldaran3-trainer \
      -DSCREENSHOTS_URL=https://pictures.example/trainer/ -P "$source_folder/packaging/metainfo.cmake" ||
  fail "the metainfo with screenshots could not be written"
appstreamcli validate --pedantic --no-net "$scratch/shots.metainfo.xml" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; fail "appstreamcli validate --pedantic rejects the metainfo with screenshots"; }
expect_eq "screenshots with a web folder" \
  "$(cd "$source_folder/docs/screenshots" && ls *.png | sed 's|^|https://pictures.example/trainer/|' | sort)" \
  "$(sed -n 's/.*<image>\(.*\)<\/image>.*/\1/p' "$scratch/shots.metainfo.xml" | sort)"
expect_eq "the first screenshot" "<screenshot type=\"default\">" "$(grep -m1 -o '<screenshot[^s>]*>' "$scratch/shots.metainfo.xml")"
expect_eq "the default screenshot's picture" "https://pictures.example/trainer/main-window-locked.png" \
  "$(sed -n 's/.*<image>\(.*\)<\/image>.*/\1/p' "$scratch/shots.metainfo.xml" | head -n1)"

# The manual page: the options from --help, and the sections written for it,
# read in a UTF-8 locale as a player's desktop has it.
manual_page=$prefix/share/man/man1/veldaran3-trainer.1.gz
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual_page" 2>"$scratch/man.log")
[[ -s $scratch/man.log ]] && { cat "$scratch/man.log" >&2; fail "man warns about the manual page"; }
for part in -- --help --version "HOT KEYS" "ACCESS RIGHTS" FILES "REPORTING BUGS" "SEE ALSO" \
            "/usr/share/doc/veldaran3-trainer/README.html" "README.html#community" "GNU GPL version 3 or later" \
            "these keys act on the game whenever the game or the trainer itself is the active window" \
            "the trainer lets the keys go" "cannot tell whose window is active, it keeps the keys"; do
  expect_contains "manual page" "$(tr -s '[:space:]' ' ' <<<"$manual")" "$part"
done
# Its Chinese texts as they are, from --help (退出) and from the sections
# (修改特殊数据, 修改器论坛), in the page's source and as man shows it.
source_text=$(gzip -dc "$manual_page")
for text in 退出 修改特殊数据 修改器论坛; do
  expect_contains "the manual page's source" "$source_text" "$text"
  expect_contains "the manual page as shown" "$manual" "$text"
done
expect_eq "question marks in place of characters in the manual page" "" "$(grep -n '??' <<<"$source_text")"

# Each icon is a PNG of its theme size with the badge in it (not one flat
# colour, mostly opaque): the asset generator's picture drawn at that size.
for size in $sizes; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/veldaran3-trainer.png
  expect_eq "format and size of $icon" "PNG ${size}x${size}" "$(identify -format '%m %wx%h' "$icon" 2>&1)"
  colours=$(identify -format '%k' "$icon" 2>/dev/null)
  ((colours > 8)) || fail "$icon has only $colours colours"
  opaque=$(convert "$icon" -alpha extract -format '%[fx:mean]' info: 2>/dev/null)
  [[ $(awk -v m="$opaque" 'BEGIN { print (m > 0.3) }') == 1 ]] || fail "$icon is mostly transparent ($opaque)"
  cmp -s "$icon" "$source_folder/ui/assets/icon/hicolor/${size}x${size}.png" ||
    fail "$icon is not the generator's ${size}x${size} picture"
done

finish
