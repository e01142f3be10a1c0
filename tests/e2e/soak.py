#!/usr/bin/env python3
"""Both players hammer the keyboard for a while: the game must keep running sound.
  soak.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT [SECONDS [SEED]]   (on an X server: on_xserver.sh)

120 seconds by default (600 for a manual run). Random holds of both players' driving keys,
the arrows and Space, with presses of m, e, o and F1 to F6 among them; never Esc or End.
Every checkpoint: the game runs, both halves show the position text (which the head-up
display leaves out for a pose that is not finite) and resident memory is read. Memory must
stay within 5 % of what it was after the first minute; the exit by Esc is clean and the
console shows no sanitizer report.
"""
import random
import sys
import time

import game
from game import check

HELD_KEYS = ["w", "a", "s", "d", "i", "j", "k", "l", "Up", "Down", "Left", "Right", "space"]
PRESSED_KEYS = ["m", "e", "o", "F1", "F2", "F3", "F4", "F5", "F6"]
CHECK_EVERY = 20.0
MEMORY_SETTLED = 60.0
MEMORY_GROWTH = 0.05


class Settings:
    """F3 and F5 as the keys sent have left them: each press toggles."""

    def __init__(self):
        self.wireframe = False
        self.position = False

    def pressed(self, key):
        if key == "F3":
            self.wireframe = not self.wireframe
        elif key == "F5":
            self.position = not self.position


def white_text_pixels(rows, player):
    return game.mask_pixels(game.text_mask(rows, game.POSITION_TEXT[player]))


def checkpoint(g, settings, art, name):
    """Keys released, views filled, position text on: both players' poses must be finite."""
    for key in list(g.held):
        g.up(key)
    if settings.wireframe:
        g.tap("F3")
        settings.pressed("F3")
    if not settings.position:
        g.tap("F5")
        settings.pressed("F5")
    time.sleep(0.3)
    shown = g.grab()
    g.tap("F5")
    settings.pressed("F5")
    time.sleep(0.3)
    hidden = g.grab()
    art.keep(name, shown)
    for player in (0, 1):
        on, off = white_text_pixels(shown, player), white_text_pixels(hidden, player)
        check(on >= 40 and on - off >= 30,
              f"{name}: no position text for player {player} ({on} white pixels with it, "
              f"{off} without): its pose is not finite")


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 120.0
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else int(time.time())
    print(f"soak for {seconds:.0f} s, seed {seed}", flush=True)
    rng = random.Random(seed)
    art = game.Artefacts(artefact_root, "soak")
    g = game.Game(binary, run_dir, art)
    settings = Settings()
    memory = []
    presses = 0
    try:
        g.wait_for_views()
        started = time.monotonic()
        next_check = started + CHECK_EVERY
        while True:
            now = time.monotonic()
            check(g.alive(), f"the game ended after {now - started:.0f} s, exit "
                             f"{g.process.returncode}")
            if now >= next_check or now >= started + seconds:
                elapsed = now - started
                checkpoint(g, settings, art, f"at-{elapsed:03.0f}s")
                memory.append((elapsed, g.rss_kib()))
                print(f"{elapsed:5.0f} s: {presses} key events, VmRSS {memory[-1][1]} KiB",
                      flush=True)
                if now >= started + seconds:
                    break
                next_check += CHECK_EVERY
                continue
            if rng.random() < 0.8:
                key = rng.choice(HELD_KEYS)
                if key in g.held:
                    g.up(key)
                else:
                    g.down(key)
            else:
                key = rng.choice(PRESSED_KEYS)
                g.tap(key)
                settings.pressed(key)
            presses += 1
            time.sleep(rng.uniform(0.02, 0.3))
    finally:
        code = g.quit()
    check(code == 0, f"exit code {code} after Esc")
    game.check_no_sanitizer_report(g)

    settled = [kib for elapsed, kib in memory if elapsed >= MEMORY_SETTLED - 1]
    if len(settled) >= 2:
        growth = (max(settled) - settled[0]) / settled[0]
        print(f"VmRSS after the first minute {settled[0]} KiB, highest later {max(settled)} KiB: "
              f"{growth:+.2%}", flush=True)
        check(growth < MEMORY_GROWTH, f"resident memory grew by {growth:.1%} after the first minute")


if __name__ == "__main__":
    game.run(main)
