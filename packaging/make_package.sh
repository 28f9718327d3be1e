#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a built tree and prints where it is:
#   packaging/make_package.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
log=$build/package/cpack.log
mkdir -p "$build/package"
if ! cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
release=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RELEASE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
ls "$build/package/veldaran3-trainer_${version}-${release}_$(dpkg --print-architecture).deb"
