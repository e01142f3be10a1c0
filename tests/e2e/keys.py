#!/usr/bin/env python3
"""Keys let go while a modifier is held stay let go.
  keys.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT     (on an X server: on_xserver.sh)

The window system names a key's release by the modifiers of that moment: w pressed, then Ctrl,
then w let go arrives as Ctrl+W; Ctrl+U (the Up arrow's entry, which drives both craft) with
Ctrl let go first arrives as u. Each craft must stop driving once its key is up: it glides on
at the speed it had, where a key left held would have it climb on towards 300 km/h. The course
runs straight along +x from x = 40, past the start gate's buoys, whose red tops would stand
over a speedometer while a craft passes them; nobody gets near the finish.
"""
import sys
import time

import game
from game import check

WAYPOINTS = [(40, 3, 0), (400, 3, 0)]
DRIVE = 1.5
COAST = 2.0
# Degrees of the needle, smaller the faster (about 0.4 a km/h): a craft still driven gains
# some 30 km/h in the time it glides here.
FASTER = 2.0


def needles(g):
    rows = g.grab()
    return rows, {p: game.needle_degrees(rows, p) for p in (0, 1)}


def check_glides(g, art, label, players):
    """After the keys went up: no player's needle goes on turning away from rest."""
    time.sleep(0.2)
    _, before = needles(g)
    time.sleep(COAST)
    rows, after = needles(g)
    art.keep(label, rows)
    print(f"{label}: needles {before} then {after}", flush=True)
    for p in players:
        check(before[p] is not None and after[p] is not None,
              f"{label}: no speedometer needle for player {p}")
        check(before[p] < 210.0 - 5.0, f"{label}: player {p} never got going: {before[p]:.1f}")
        check(after[p] > before[p] - FASTER,
              f"{label}: player {p} drove on with no key held: needle {before[p]:.1f} -> "
              f"{after[p]:.1f} degrees")


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    art = game.Artefacts(artefact_root, "keys")
    with game.on_course(binary, run_dir, art, WAYPOINTS) as g:
        g.wait_for_views()
        game.wait_for_race(g)
        # w down, Ctrl down, w up (as Ctrl+W), Ctrl up.
        g.down("w")
        time.sleep(DRIVE)
        g.down("ctrl")
        g.up("w")
        g.up("ctrl")
        check_glides(g, art, "w-up-under-ctrl", (0,))
        # Ctrl down, u down (Ctrl+U: the Up arrow's entry), Ctrl up, u up (as u).
        g.down("ctrl")
        g.down("u")
        time.sleep(DRIVE)
        g.up("ctrl")
        g.up("u")
        # The entry drives both craft: player 0's tells.
        check_glides(g, art, "ctrl-u-up-after-ctrl", (0,))
    game.check_no_sanitizer_report(g)


if __name__ == "__main__":
    game.run(main)
