#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package is reproducible: made twice from the same built tree by
# packaging/make_package.sh (./run --package), the second time after every
# file it holds was written again later (new modification times, as a
# rebuild gives) and by a caller with another umask, it is the same file byte
# for byte. Every entry of its archives is dated at the build's fixed moment,
# the date of the changelog's latest entry, and its folders are readable by
# everyone whatever the caller's umask.
#   reproducible_package_test.sh <build folder> <source folder>
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1
source_folder=$2
require_tools dpkg-deb:dpkg cmp:diffutils
make_scratch

package() {  # folder; leaves the package's path in $package
  package=$("$source_folder/packaging/make_package.sh" "$build" "$1") || { fail "packaging into $1 failed"; finish; }
}

# Without a SOURCE_DATE_EPOCH of the caller's: the package's own moment counts.
unset SOURCE_DATE_EPOCH
package "$scratch/first"
first=$package
# Later: the built files written anew, now, and packaged under umask 077.
installable=(core/program/veldaran3-trainer packaging/veldaran3-trainer.1.gz packaging/changelog.Debian.gz
             packaging/io.veldaran3_trainer.trainer.metainfo.xml core/share/doc/veldaran3-trainer/README.html)
for file in "${installable[@]}"; do
  [[ -f $build/$file ]] || fail "the build has no $file"
  touch "$build/$file"
done
umask 077
package "$scratch/second"
umask 022
cmp "$first" "$package" || fail "two packages of the same tree differ"
# Every entry dated at the changelog's latest entry (in UTC).
changelog_date=$(sed -n 's/^ -- .*>  //p' "$source_folder/packaging/changelog.Debian" | head -n1)
expected_date=$(TZ=UTC date -d "$changelog_date" '+%Y-%m-%d %H:%M')
dates=$(TZ=UTC dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " substr($5, 1, 5) }' | sort -u)
expect_eq "dates of the package's entries" "$expected_date" "$dates"
# (The second was packaged for a caller with umask 077.)
expect_eq "folders of the package not readable by everyone" "" \
  "$(dpkg-deb --fsys-tarfile "$package" | tar -tv | grep '^d' | grep -v '^drwxr-xr-x')"
finish
