#!/usr/bin/env bash
# Runs a command on an X server of its own, the way a player's machine runs the game:
#   on_xserver.sh [--xvfb] COMMAND [ARGUMENTS...]
# Xorg with the dummy video driver (real 1024x768 game mode) where it can start, Xvfb with a
# 1024x768 screen otherwise; --xvfb goes straight to Xvfb (the GL tests: no game mode). Key
# auto-repeat is off, so a held key gives one press and one release. Without a sound card the
# music plays on SDL's dummy driver unless the caller chose another. Exits with the command's
# code, 77 (skipped) when no X server can start. The server stops with the script, also on
# failure or a signal; many may run at once, as each server picks a free display itself.
set -uo pipefail

xvfb_only=false
if [ "${1:-}" = --xvfb ]; then
    xvfb_only=true
    shift
fi

tmp=$(mktemp -d)
# shellcheck source=xserver.sh
. "$(dirname "$0")/xserver.sh"
cleanup() {
    xserver_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

status=1
if ! $xvfb_only; then
    xserver_start gamemode 1024x768 "$tmp/gamemode"
    status=$?
    [ "$status" -eq 0 ] || echo "no game mode ($status); falling back to Xvfb"
fi
if [ "$status" -ne 0 ]; then
    xserver_start fallback 1024x768 "$tmp/fallback"
    status=$?
    [ "$status" -eq 0 ] || { echo "SKIP: no X server"; exit 77; }
fi
echo "X server on $DISPLAY"
xset r off
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In the background, so that this script can pass on a signal (a test timeout, Ctrl+C) to the
# command rather than leave it behind without its server. Ctrl+C and Ctrl+\ act on it as on a
# foreground command: bash would have it ignore them.
(
    trap - INT QUIT
    exec "$@"
) &
command_pid=$!
for signal in INT TERM HUP; do
    trap 'kill -'$signal' "$command_pid" 2>/dev/null' $signal
done
while :; do
    wait "$command_pid"
    status=$?
    kill -0 "$command_pid" 2>/dev/null || break
done
exit "$status"
