#!/usr/bin/env bash
# Builds the Debian package from the built tree and checks its control data
# and files, then installs it into a private dpkg root and removes it again:
#   package_test.sh <build folder>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
make_scratch

if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
  finish
fi
package=$(ls "$scratch"/out/*.deb 2>/dev/null)
architecture=$(dpkg --print-architecture)
expect_eq "package file" "$scratch/out/veldaran3-trainer_1.0.0_${architecture}.deb" "$package"
[[ -f $package ]] || finish

field() { dpkg-deb -f "$package" "$1"; }
expect_eq "Package" "veldaran3-trainer" "$(field Package)"
expect_eq "Version" "1.0.0" "$(field Version)"
expect_eq "Architecture" "$architecture" "$(field Architecture)"
expect_eq "Section" "games" "$(field Section)"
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
              qt6-qpa-plugins fonts-wqy-microhei xdg-utils; do
  grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$package" | awk '{ print $NF }' | grep -v '/$' | sort)
for path in ./usr/bin/veldaran3-trainer ./usr/share/applications/veldaran3-trainer.desktop \
            ./usr/share/doc/veldaran3-trainer/README.md ./usr/share/icons/hicolor/32x32/apps/veldaran3-trainer.png \
            ./usr/share/icons/hicolor/48x48/apps/veldaran3-trainer.png; do
  grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
outside=$(grep -v '^\./usr/' <<<"$files")
expect_eq "files outside /usr" "" "$outside"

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
if ! dpkg_here -r veldaran3-trainer >"$scratch/dpkg.log" 2>&1; then
  cat "$scratch/dpkg.log" >&2
  fail "dpkg -r failed"
fi
left=$(cd "$root" && find usr -type f 2>/dev/null)
expect_eq "files left after removal" "" "$left"
finish
