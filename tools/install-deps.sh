#!/usr/bin/env bash
# Installs every system package the game, its tools and its tests need (Debian 12).
# Safe to run again: apt skips what is already there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config git clang-format
  freeglut3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev
  libassimp-dev
  libmp3lame-dev
  libsdl2-mixer-dev
  libfreetype-dev fonts-dejavu-core
  xvfb xserver-xorg-core xserver-xorg-video-dummy xdotool x11-utils x11-xserver-utils xauth gdb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
