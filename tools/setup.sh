#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# Idempotent: when everything is already there it only asks dpkg and returns.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # toolkit, X11 hot keys, sound
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxcb1-dev libx11-xcb-dev libxcb-keysyms1-dev libopenal-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # end-to-end: a virtual X server, key and click injection, a tray host, a CJK font
  xvfb xdotool trayer x11-utils fonts-wqy-microhei time
  # a real window manager, for its close requests and minimised windows
  openbox
  # granting ptrace access to the trainer binary without root
  libcap2-bin
  # opening web pages in the desktop browser
  xdg-utils
)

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
