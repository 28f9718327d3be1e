#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the built tree and checks its control data
# and files, then installs it into a private dpkg root and removes it again:
#   package_test.sh <build folder> <guide_address>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
guide_address=$2
require_tools dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev desktop-file-validate:desktop-file-utils
make_scratch

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
  finish
fi
package=$(ls "$scratch"/out/*.deb 2>/dev/null)
architecture=$(dpkg --print-architecture)
expect_eq "package file" "$scratch/out/veldaran3-trainer_1.0.0-1_${architecture}.deb" "$package"
[[ -f $package ]] || finish

field() { dpkg-deb -f "$package" "$1"; }
expect_eq "Package" "veldaran3-trainer" "$(field Package)"
expect_eq "Version" "1.0.0-1" "$(field Version)"
expect_eq "Architecture" "$architecture" "$(field Architecture)"
expect_eq "Section" "utils" "$(field Section)"
expect_eq "Priority" "optional" "$(field Priority)"
expect_eq "Homepage" "" "$(field Homepage)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
description=$(field Description)
expect_eq "Description's summary line" "trainer for Veldaran3 (Kov3.exe) under Wine or Proton" "$(head -n1 <<<"$description")"
expect_contains "Description" "$(tail -n +2 <<<"$description")" "hot keys"
# Each further line is indented by exactly one blank.
expect_eq "badly indented Description lines" "" "$(tail -n +2 <<<"$description" | grep -v '^ [^ ]')"
depends=$(field Depends)
# Each dependency by name, without the version it asks for.
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/|.*//; s/ //g' | sort -u)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libopenal1 libxcb1 libxcb-keysyms1 libc6 \
              fonts-wqy-microhei xdg-utils; do
  grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
# Qt's X11 platform plugin is part of libqt6gui6; qt6-qpa-plugins holds only
# others the trainer never uses.
grep -qx qt6-qpa-plugins <<<"$names" && fail "Depends names qt6-qpa-plugins: $depends"

files=$(dpkg-deb -c "$package" | awk '{ print $NF }' | grep -v '/$' | sort)
for path in ./usr/bin/veldaran3-trainer ./usr/share/applications/veldaran3-trainer.desktop \
            ./usr/share/doc/veldaran3-trainer/README.md ./usr/share/doc/veldaran3-trainer/README.html \
            ./usr/share/doc/veldaran3-trainer/copyright ./usr/share/doc/veldaran3-trainer/changelog.Debian.gz \
            ./usr/share/man/man1/veldaran3-trainer.1.gz \
            ./usr/share/metainfo/io.veldaran3_trainer.trainer.metainfo.xml \
            ./usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/veldaran3-trainer.png; do
  grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
outside=$(grep -v '^\./usr/' <<<"$files")
expect_eq "files outside /usr" "" "$outside"
# The licence's text is the system's own (/usr/share/common-licenses), which
# the copyright file names; Debian asks for no second copy.
expect_eq "licence texts in the package" "" "$(grep -E '/(COPYING|LICENSE)[^/]*$' <<<"$files")"

# A real install and removal with dpkg into a private root: its own database,
# nothing of this machine's touched. The package has no maintainer scripts.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_here() { dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless "$@"; }
if ! dpkg_here -i "$package" >"$scratch/dpkg.log" 2>&1; then
  cat "$scratch/dpkg.log" >&2
  fail "dpkg -i into $root failed"
fi
expect_eq "status after install" "install ok installed" "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' veldaran3-trainer 2>&1)"
[[ -x $root/usr/bin/veldaran3-trainer ]] || fail "dpkg did not install the program"
expect_eq "installed program's version" "veldaran3-trainer 1.0.0" "$("$root/usr/bin/veldaran3-trainer" --version 2>&1)"
[[ -f $root/usr/share/doc/veldaran3-trainer/README.md ]] || fail "dpkg did not install the README"
# Under /usr the menu entry names the program and its icon by name.
entry=$root/usr/share/applications/veldaran3-trainer.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the package's menu entry"
for key in Exec TryExec Icon; do
  expect_eq "the package's menu entry: $key" "veldaran3-trainer" "$(sed -n "s/^$key=//p" "$entry")"
done
# The link buttons' pages, for the program where the package puts it.
expect_guide_pages "$guide_address" "$root/usr/bin/veldaran3-trainer" "$root"
expect_eq "where the packaged program opens its guide" "file:///usr/share/doc/veldaran3-trainer/download.html" \
  "$("$guide_address" "$root/usr/bin/veldaran3-trainer" download)"
if ! dpkg_here -r veldaran3-trainer >"$scratch/dpkg.log" 2>&1; then
  cat "$scratch/dpkg.log" >&2
  fail "dpkg -r failed"
fi
left=$(cd "$root" && find usr -type f 2>/dev/null)
expect_eq "files left after removal" "" "$left"
finish
