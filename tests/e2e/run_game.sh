#!/usr/bin/env bash
# End-to-end run of the built game under an X server of its own.
#   run_game.sh gamemode|gamemode-large|fallback|fallback-large <hovercraft binary> <run directory>
# gamemode: Xorg with the dummy video driver, which can switch to 1024x768:32@60.
# fallback: Xvfb, which cannot, so the game must open a full-screen window instead.
# -large: a 1280x1024 desktop. In game mode the display then shows only its top-left
# 1024x768, and the game's window must be just that; the fallback window takes the whole
# desktop and its console line must say so.
# For each of Esc and End: start the game, wait for its window, send keys with xdotool, and
# check the window, the console output and the exit code 0. Exit 77 = skipped.
set -uo pipefail

mode=${1%-large}
desktop=1024x768
[ "$1" = "$mode" ] || desktop=1280x1024
binary=$(realpath "$2")
rundir=$3

tmp=$(mktemp -d)
game_pid=""
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xserver.sh
. "$here/xserver.sh"

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    xserver_stop
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; for f in out err; do [ -s "$tmp/$f" ] && { echo "--- game std$f"; cat "$tmp/$f"; }; done; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

start_server() {
    xserver_start "$mode" "$desktop" "$tmp"
    case $? in
    0) ;;
    77) skip "no $mode X server here" ;;
    *) fail "X server did not start" ;;
    esac
    # No sound card here: the music plays on SDL's dummy driver.
    export SDL_AUDIODRIVER=dummy
}

expected_help=$'w,a,s,d - drive hovercraft 1
e flip hovercraft 1 upright (use when stuck)
i,j,k,l - drive hovercraft 2
o flip hovercraft 2 upright (use when stuck)
F1 for help
F2 FPS Ausgabe on/off
F3 Wireframe mode on/off
F4 Framedependant Simulation on/off
F5 Coords Ausgabe on/off
F6 Frustumculling on/off
m for restart game'
fallback_line="Game mode 1024x768:32@60 not available, using a full-screen $desktop window"

# What the player sees: the mode in game mode, the whole desktop in the fallback.
if [ "$mode" = gamemode ]; then window_size=1024x768; else window_size=$desktop; fi

# The screen's pixel at x y as "r g b", read as every end-to-end script reads the screen
# (game.py); true when it shows a drawn view: neither the grey clear colour of a frame
# without views nor the black of a window not drawn yet. A window that changes while it is
# read is "not yet".
view_at() { python3 -B "$here/game.py" view "$1" "$2"; }

# One run of the game, ended by the given key.
run_once() {
    local quit_key=$1 window="" geometry position root
    # xdotool's search also returns the root window, which may have the window's size.
    root=$(( $(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-fA-F]*\).*/\1/p') ))
    (cd "$rundir" && exec timeout 90 "$binary" >"$tmp/out" 2>"$tmp/err") &
    game_pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '' 2>/dev/null | grep -vx "$root" | head -n1)
        [ -n "$window" ] && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window appeared ($quit_key)"
    local centre_x=$((${window_size%x*} / 2)) centre_y=$((${window_size#*x} / 2)) pixel="" drawn=""
    # Frames show the views once the main loop runs, after start-up has loaded the course
    # and built the physics; the window has taken its final size by then.
    for _ in $(seq 250); do
        pixel=$(view_at "$centre_x" "$centre_y") && { drawn=1; break; }
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$drawn" ] || fail "centre pixel is '$pixel', no view drawn ($quit_key)"
    sleep 0.2
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
    position=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p')
    [ "$geometry" = "$window_size" ] || fail "window is $geometry, not $window_size ($quit_key)"
    # In game mode the display shows the desktop's top-left corner.
    [ "$mode" = fallback ] || [ "$position" = "0,0" ] ||
        fail "window is at $position, not at the top left ($quit_key)"

    xdotool mousemove "$centre_x" "$centre_y" windowfocus "$window" 2>/dev/null
    # Some frames with the keys the shell handles, then the way out.
    sleep 0.3
    # F3 twice: wireframe views may show the (black) clear colour at the centre.
    xdotool key w F1 F2 F3 F4 F5 F6 e o m Left space F3
    kill -0 "$game_pid" 2>/dev/null || fail "game ended before $quit_key"
    drawn=""
    for _ in $(seq 50); do
        pixel=$(view_at "$centre_x" "$centre_y") && { drawn=1; break; }
        sleep 0.1
    done
    [ -n "$drawn" ] || fail "centre pixel is '$pixel' after the keys, no view drawn"
    xdotool key "$quit_key"
    wait "$game_pid"
    local rc=$?
    game_pid=""
    [ "$rc" -eq 0 ] || fail "exit code $rc after $quit_key, expected 0"

    [ "$(head -n 11 "$tmp/out")" = "$expected_help" ] || fail "key help differs ($quit_key)"
    local rest
    rest=$(tail -n +12 "$tmp/out")
    if [ "$mode" = fallback ]; then
        [ "$rest" = "$fallback_line" ] || fail "expected the fallback line after the help ($quit_key)"
    else
        [ -z "$rest" ] || fail "unexpected output after the help in game mode ($quit_key)"
    fi
    echo "ok: $mode on $desktop, $quit_key, exit 0, window $geometry at $position, centre pixel $pixel"
}

start_server
run_once Escape
run_once End
