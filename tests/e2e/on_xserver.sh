#!/usr/bin/env bash
# Runs a command on an X server of its own, the way a player's machine runs the game:
#   on_xserver.sh COMMAND [ARGUMENTS...]
# Xorg with the dummy video driver (real 1024x768 game mode) where it can start, Xvfb with a
# 1024x768 screen otherwise. Key auto-repeat is off, so a held key gives one press and one
# release. Without a sound card the music plays on SDL's dummy driver unless the caller
# chose another. Exits with the command's code, 77 (skipped) when no X server can start.
set -uo pipefail

tmp=$(mktemp -d)
# shellcheck source=xserver.sh
. "$(dirname "$0")/xserver.sh"
cleanup() {
    xserver_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

xserver_start gamemode 1024x768 "$tmp/gamemode"
status=$?
if [ "$status" -ne 0 ]; then
    echo "no game mode ($status); falling back to Xvfb"
    xserver_start fallback 1024x768 "$tmp/fallback"
    status=$?
    [ "$status" -eq 0 ] || { echo "SKIP: no X server"; exit 77; }
fi
echo "X server on $DISPLAY"
xset r off
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$@"
