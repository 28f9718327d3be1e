#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and checks it file by file:
#   install_test.sh <build folder> <source folder>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_folder=$2
make_scratch
prefix=$scratch/prefix

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  fail "cmake --install failed"
  finish
fi

# Exactly these files, no more.
expected="bin/veldaran3-trainer
share/applications/veldaran3-trainer.desktop
share/doc/veldaran3-trainer/README.md
share/icons/hicolor/16x16/apps/veldaran3-trainer.png
share/icons/hicolor/24x24/apps/veldaran3-trainer.png
share/icons/hicolor/32x32/apps/veldaran3-trainer.png
share/icons/hicolor/48x48/apps/veldaran3-trainer.png"
for picture in "$source_folder"/docs/screenshots/*.png; do
  [[ -e $picture ]] && expected+=$'\n'"share/doc/veldaran3-trainer/docs/screenshots/$(basename "$picture")"
done
expect_eq "installed files" "$(sort <<<"$expected")" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"

# The program runs from where it was installed.
program=$prefix/bin/veldaran3-trainer
[[ -x $program ]] || fail "$program is not executable"
expect_eq "installed program's version" "veldaran3-trainer 1.0.0" "$("$program" --version 2>&1)"

# The README is the project's, at the place the start window's links open.
cmp -s "$source_folder/README.md" "$prefix/share/doc/veldaran3-trainer/README.md" ||
  fail "the installed README differs from the project's"
grep -q '^## Download' "$prefix/share/doc/veldaran3-trainer/README.md" || fail "README has no Download section"
grep -q '^## Community' "$prefix/share/doc/veldaran3-trainer/README.md" || fail "README has no Community section"

# The menu entry, key by key.
entry=$prefix/share/applications/veldaran3-trainer.desktop
value() { sed -n "s/^$(sed 's/[][]/\\&/g' <<<"$1")=//p" "$entry"; }
expect_eq "first line of the entry" "[Desktop Entry]" "$(head -n1 "$entry")"
expect_eq "Type" "Application" "$(value Type)"
expect_eq "Name" "Veldaran3 Trainer" "$(value Name)"
expect_eq "Name[zh_CN]" "Veldaran3多功能修改器" "$(value 'Name[zh_CN]')"
expect_eq "Exec" "veldaran3-trainer" "$(value Exec)"
expect_eq "Icon" "veldaran3-trainer" "$(value Icon)"
expect_eq "Categories" "Game;Utility;" "$(value Categories)"
expect_eq "Terminal" "false" "$(value Terminal)"
[[ -n $(value Comment) ]] || fail "the entry has no Comment"
# What the menu starts is the installed program, found on the PATH.
expect_eq "the entry's command, run" "veldaran3-trainer 1.0.0" \
  "$(env PATH="$prefix/bin:/usr/bin:/bin" sh -c "$(value Exec) --version" 2>&1)"
duplicates=$(grep -o '^[^=]*=' "$entry" | sort | uniq -d)
expect_eq "keys given twice" "" "$duplicates"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
fi

# Each icon is a PNG of its theme size with the icon's picture in it: not
# empty, not one flat colour.
for size in 16 24 32 48; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/veldaran3-trainer.png
  expect_eq "format and size of $icon" "PNG ${size}x${size}" "$(identify -format '%m %wx%h' "$icon" 2>&1)"
  colours=$(identify -format '%k' "$icon" 2>/dev/null)
  ((colours > 8)) || fail "$icon has only $colours colours"
  opaque=$(convert "$icon" -alpha extract -format '%[fx:mean]' info: 2>/dev/null)
  [[ $(awk -v m="$opaque" 'BEGIN { print (m > 0.3) }') == 1 ]] || fail "$icon is mostly transparent ($opaque)"
done
# The 32x32 one is the icon file's own 32x32 picture, unscaled.
reference=$scratch/icon-32.png
ico=$source_folder/ui/assets/icon/trainer.ico
index=$(identify -format '%p %wx%h\n' "$ico" | awk '$2 == "32x32" { print $1; exit }')
convert "ico:$ico[$index]" "png32:$reference"
difference=$(compare -metric AE "$reference" "$prefix/share/icons/hicolor/32x32/apps/veldaran3-trainer.png" null: 2>&1)
expect_eq "pixels of the 32x32 icon that differ from the icon file's" 0 "$difference"

finish
