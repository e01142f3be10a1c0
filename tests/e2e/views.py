#!/usr/bin/env python3
"""The race on screen: both players' views as the game starts on its own course.
  views.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT     (on an X server: on_xserver.sh)

Once the countdown has gone, each half must show the sky, the water with the craft's
reflection, the course's islands, both craft and the red arrow over the next waypoint.
Boxes are in rows of the half: the craft stand side by side in its middle, the camera
behind the player's own, the next waypoint straight ahead.
"""
import sys
import time

import game
from game import check

OWN_CRAFT_X = {0: (470, 555), 1: (470, 555)}


def sky(r, g, b):
    return b > r + 20 and r + g + b > 450


def water(r, g, b):
    return g > r + 20 and b > r + 20 and r + g + b < 450


def grass(r, g, b):
    return g > r + 30 and g > b + 10


def red_craft(r, g, b):
    return r > 120 and g < 60 and b < 60


def blue_craft(r, g, b):
    return b > 120 and r < 60 and g < 90


def arrow(r, g, b):
    # Drawn unlit in pure red, darkened by the sky's texture.
    return r >= 40 and g <= 8 and b <= 8


def brightness(rows, box):
    x0, y0, x1, y1 = box
    total = sum(sum(row[3 * x0:3 * x1]) for row in rows[y0:y1])
    return total / ((x1 - x0) * (y1 - y0))


def check_half(rows, player):
    h = game.half(rows, player)

    def share(box, wanted):
        x0, y0, x1, y1 = box
        return game.count(h, box, wanted) / ((x1 - x0) * (y1 - y0))

    name = f"player {player}'s half"
    check(share((0, 2, 480, 22), sky) > 0.9, f"{name}: no sky at the top")
    check(share((0, 280, 880, 370), water) > 0.9, f"{name}: no water below")
    check(len({row[i:i + 3] for row in h[280:370] for i in range(0, 2640, 3)}) > 200,
          f"{name}: the water has no texture")
    check(share((0, 40, 1024, 130), grass) > 0.005, f"{name}: no island on the horizon")
    check(game.count(h, (300, 150, 724, 240), red_craft) > 300, f"{name}: no red craft")
    check(game.count(h, (300, 150, 724, 240), blue_craft) > 300, f"{name}: no blue craft")
    check(game.count(h, (420, 40, 620, 110), arrow) >= 10, f"{name}: no red arrow ahead")
    # The craft's mirror image darkens the water below it; open water beside it at the
    # same depth is plain.
    x0, x1 = OWN_CRAFT_X[player]
    under = brightness(h, (x0, 228, x1, 265))
    beside = brightness(h, (60, 228, 240, 265))
    check(under < beside - 20,
          f"{name}: no reflection below the craft (brightness {under:.0f} against {beside:.0f})")


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    art = game.Artefacts(artefact_root, "views")
    g = game.Game(binary, run_dir, art)
    try:
        seconds = g.wait_for_views()
        print(f"first frame with both views {seconds:.2f} s after the start", flush=True)
        game.wait_for_race(g)
        # The craft settle onto the water once the physics runs.
        time.sleep(2.0)
        rows = g.grab()
        print("screenshot:", art.keep("views", rows), flush=True)
        for player in (0, 1):
            check_half(rows, player)
        # A grey, black or one-colour half fails every check above.
        for fill in ((77, 77, 77), (0, 0, 0), (90, 140, 140)):
            blank = list(rows)
            blank[game.TOP[0]:game.TOP[0] + game.HALF] = [bytes(fill) * 1024] * game.HALF
            try:
                check_half(blank, 0)
            except game.Failure:
                continue
            raise game.Failure(f"the checks pass on a half filled with {fill}")
    finally:
        code = g.quit()
    check(code == 0, f"exit code {code} after Esc")
    game.check_no_sanitizer_report(g)


if __name__ == "__main__":
    game.run(main)
