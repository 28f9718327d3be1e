#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the project needs, as Debian packages:
#   tools/setup.sh             everything: the program, the tests and benchmarks
#   tools/setup.sh --program   only what building and running the trainer and the
#                              stand-in game need (./run)
# Idempotent: when everything is already there it only asks dpkg and returns.
# On a system without dpkg and apt (SteamOS, Arch, Fedora, ...) it installs
# nothing: it checks with pkg-config and the PATH, names what is missing and
# fails if anything is.
set -euo pipefail

want_tests=1
case "${1:-}" in
  "") ;;
  --program) want_tests=0 ;;
  *) echo "usage: tools/setup.sh [--program]" >&2; exit 2 ;;
esac

program_packages=(
  # build
  g++ cmake ninja-build pkg-config
  # toolkit, X11 hot keys, sound
  qt6-base-dev qt6-base-dev-tools libxcb1-dev libxcb-keysyms1-dev libxcb-res0-dev x11proto-dev libopenal-dev
  # the guide (the README as a web page, with its tables), the manual page, the
  # Debian package
  cmark-gfm help2man dpkg-dev
  # what the running trainer uses: its Chinese font, xdg-open for its link buttons
  fonts-wqy-microhei xdg-utils
)
test_packages=(
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # end-to-end: a virtual X server, key and click injection, a tray host, a window
  # manager that says which window is active, window information, screenshots and
  # picture comparison, measuring memory
  xvfb xdotool trayer openbox x11-utils imagemagick time
  # checking the Debian package, the desktop files and the manual page
  lintian devscripts appstream desktop-file-utils man-db
  # the test that the trainer refuses to start with capabilities (setcap), run as
  # another user (setpriv)
  libcap2-bin util-linux
  # the Windows part: the cross compilers (the -posix ones: the win32 thread
  # model has no std::mutex or std::thread), GoogleTest's sources to build with
  # them, and Wine to run the tests
  g++-mingw-w64-x86-64-posix googletest wine64
)

packages=("${program_packages[@]}")
if ((want_tests)); then packages+=("${test_packages[@]}"); fi

# Without dpkg and apt: the development files by their pkg-config names, the
# tools on the PATH.
if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
  modules=(Qt6Core Qt6Gui Qt6Widgets openal xcb xcb-keysyms xcb-res xproto)
  programs=(cmake c++ cmark-gfm)
  if ((want_tests)); then
    modules+=(Qt6Test gtest gmock benchmark)
    programs+=(Xvfb xdotool trayer xwininfo import identify compare convert desktop-file-validate appstreamcli
               x86_64-w64-mingw32-g++-posix wineserver)
  fi
  missing=()
  if ! command -v pkg-config >/dev/null; then
    missing+=("pkg-config (the program)")
  else
    for module in "${modules[@]}"; do
      pkg-config --exists "$module" || missing+=("$module (development files, pkg-config name)")
    done
  fi
  for program in "${programs[@]}"; do
    command -v "$program" >/dev/null || missing+=("$program (program)")
  done
  if ((${#missing[@]})); then
    echo "setup: no dpkg/apt here, so nothing is installed; install these with your system's package manager:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
  fi
  echo "setup: no dpkg/apt here; pkg-config and the PATH have everything the build needs" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
  else
    sudo=
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
