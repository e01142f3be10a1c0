#!/usr/bin/env python3
"""Both players hammer the keyboard for a while: the game must keep running sound.
  soak.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT [SECONDS [SEED]]   (on an X server: on_xserver.sh)

120 seconds by default (600 for a manual run). Random holds of both players' driving keys,
the arrows and Space, with presses of m, e, o and F1 to F6 among them; never Esc or End.
Every checkpoint: the game runs and both halves show the position text, which the head-up
display leaves out for a pose that is not finite. Resident memory, read every 5 s, must stay flat
after the first minute: the median of the second half of the rest within 5 % of the first
half's (medians, as the sanitizer's allocator swings by a few per cent from reading to
reading). The exit by Esc is clean and the console shows no sanitizer report.
"""
import random
import sys
import time

import game
from game import check

HELD_KEYS = ["w", "a", "s", "d", "i", "j", "k", "l", "Up", "Down", "Left", "Right", "space"]
PRESSED_KEYS = ["m", "e", "o", "F1", "F2", "F3", "F4", "F5", "F6"]
CHECK_EVERY = 20.0
MEMORY_EVERY = 5.0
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


def wait_for_text(g, shown, than=None, timeout=10.0):
    """Polls until both players' position texts are there (shown) or gone (fewer white
    pixels by 30 than the counts given); the last frame and its counts, or None."""
    deadline = time.monotonic() + timeout
    while True:
        rows = g.grab()
        counts = {p: white_text_pixels(rows, p) for p in (0, 1)}
        if shown and all(c >= 40 for c in counts.values()):
            return rows, counts
        if not shown and all(counts[p] <= than[p] - 30 for p in (0, 1)):
            return rows, counts
        if time.monotonic() > deadline:
            return rows, None


def checkpoint(g, settings, art, name):
    """Keys released, views filled, position text on: both players' poses must be finite,
    which the text then shows, and which goes again with F5."""
    for key in list(g.held):
        g.up(key)
    if settings.wireframe:
        g.tap("F3")
        settings.pressed("F3")
    if not settings.position:
        g.tap("F5")
        settings.pressed("F5")
    rows, shown = wait_for_text(g, True)
    if not shown:
        # Once more, in case a press was lost and the setting is not what was sent.
        print(f"{name}: no position text yet, F5 again", flush=True)
        g.tap("F5")
        settings.pressed("F5")
        rows, shown = wait_for_text(g, True)
    art.keep(name, rows)
    check(shown, f"{name}: no position text in a half: a pose is not finite")
    g.tap("F5")
    settings.pressed("F5")
    _, hidden = wait_for_text(g, False, shown)
    check(hidden, f"{name}: the position text stayed after F5 ({shown} white pixels)")


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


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
        next_memory = started
        while True:
            now = time.monotonic()
            if now >= next_memory:
                memory.append((now - started, g.rss_kib()))
                next_memory += MEMORY_EVERY
            check(g.alive(), f"the game ended after {now - started:.0f} s, exit "
                             f"{g.process.returncode}")
            if now >= next_check or now >= started + seconds:
                elapsed = now - started
                checkpoint(g, settings, art, f"at-{elapsed:03.0f}s")
                print(f"{elapsed:5.0f} s: {presses} key events, VmRSS {g.rss_kib()} KiB",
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

    with open(art.file("vmrss.csv"), "w") as f:
        f.writelines(f"{elapsed:.1f},{kib}\n" for elapsed, kib in memory)
    end = memory[-1][0]
    middle = (MEMORY_SETTLED + end) / 2
    first = [kib for elapsed, kib in memory if MEMORY_SETTLED <= elapsed < middle]
    second = [kib for elapsed, kib in memory if elapsed >= middle]
    if len(first) >= 3 and len(second) >= 3:
        growth = median(second) / median(first) - 1
        print(f"VmRSS after the first minute: median {median(first)} KiB, then {median(second)} "
              f"KiB ({growth:+.2%}); lowest {min(first + second)}, highest "
              f"{max(first + second)} KiB; {len(memory)} readings", flush=True)
        check(growth < MEMORY_GROWTH, f"resident memory grew by {growth:.1%} after the first minute")

if __name__ == "__main__":
    game.run(main)
