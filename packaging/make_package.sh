#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a built tree and prints where it is:
#   packaging/make_package.sh <build folder> [<folder for the package>]
# (by default <build folder>/package). The package is the same bytes each
# time: its entries are dated at a fixed moment (package_time.cmake), and it
# is packaged under the usual umask 022 whatever the caller's, since cpack
# takes the modes of the package's folders and of its archive's own members
# from the umask (under 077 the package would make /usr/share/doc/... and the
# other folders it brings private).
set -euo pipefail
build=$(cd "$1" && pwd)
out=${2:-$build/package}
mkdir -p "$out"
out=$(cd "$out" && pwd)
log=$out/cpack.log
umask 022
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
release=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RELEASE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
ls "$out/veldaran3-trainer_${version}-${release}_$(dpkg --print-architecture).deb"
