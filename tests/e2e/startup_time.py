#!/usr/bin/env python3
"""How long a player waits: process start to the first frame with both views drawn.
  startup_time.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT [RUNS]   (on an X server: on_xserver.sh)

A measurement to run by hand, for the plain and the sanitizer build; it checks nothing about
the time itself. The screen is polled every 10 ms, which bounds the resolution.
"""
import os
import statistics
import sys

import game


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    art = game.Artefacts(artefact_root, "startup-time")
    times = []
    for i in range(runs):
        g = game.Game(binary, run_dir, art)
        try:
            times.append(g.wait_for_views())
            if i == 0:
                art.keep("first-frame", g.grab())
        finally:
            g.quit()
        print(f"run {i + 1}: {times[-1]:.3f} s", flush=True)
    print(f"{os.path.basename(os.path.dirname(os.path.dirname(os.path.abspath(binary))))}: "
          f"start to first frame min {min(times):.3f} s, median {statistics.median(times):.3f} s, "
          f"max {max(times):.3f} s over {runs} runs; load {os.getloadavg()[0]:.1f}", flush=True)


if __name__ == "__main__":
    game.run(main)
