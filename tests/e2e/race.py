#!/usr/bin/env python3
"""The race from countdown to finish, played with the keys on a short course.
  race.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT     (on an X server: on_xserver.sh)

The course runs straight along +x from the start, where the craft point at identity
rotation: waypoints at x = 0, 40 and 80. Race 1: player 0 holds forward from before the
countdown and wins. Then m brings the countdown back with both craft at the start, standing
still as at the first start. Race 2: player 1 holds forward and player 0 reverse at the same
time; player 0 backs away as a fresh craft would, and player 1 wins.
"""
import sys
import time

import game
from game import Failure, check

WAYPOINTS = [(0, 3, 0), (40, 3, 0), (80, 3, 0)]
COUNTDOWN_ORDER = ("ready", "set", "go")
# Real seconds: ready 3.5 (the first frame of a start-up takes 0.25 less), set 2.5, go 0.5.
# Allowance for the grabbing and a loaded machine.
SLACK = 1.0
# A band of the view seen from the same place differs by the wobbling buoys and the spray.
SAME_PLACE = 12.0
# Seconds into the race by which held keys have moved every driver's speedometer, on a
# machine busy enough to draw a few frames a second.
SWITCH_DEADLINE = 10.0
# Seconds from a needle's first move until its craft is under way.
UNDER_WAY = 0.5


class Frame:
    def __init__(self, seconds, rows, finished=False):
        self.seconds = seconds
        self.rows = rows
        self.images = {p: game.image_shown(rows, p, finished) for p in (0, 1)}
        self.needles = {p: game.needle_degrees(rows, p) for p in (0, 1)}


def watch_countdown(g, art, label, started=None):
    """Frames from the first countdown image until both halves show none; the frames."""
    frames, kept = [], {}
    started = started if started is not None else time.monotonic()
    deadline = started + 40.0
    while time.monotonic() < deadline:
        check(g.alive(), f"{label}: the game ended, exit {g.process.returncode}")
        frame = Frame(time.monotonic() - started, g.grab())
        shown = set(frame.images.values())
        if not frames and shown == {None}:
            continue
        frames.append(frame)
        for name in shown - {None} - kept.keys():
            kept[name] = frame.rows
        # Only the first and the last frame's pixels are looked at again: a few hundred
        # megabytes held would slow the grabs that must catch the go image.
        if len(frames) > 2:
            frames[-2].rows = None
        if shown == {None}:
            # Written once the countdown is over: on a busy machine a screenshot's file
            # takes longer than the go image shows.
            for name, rows in kept.items():
                art.keep(f"{label}-{name}", rows)
            art.keep(f"{label}-started", frame.rows)
            return frames
    raise Failure(f"{label}: the countdown did not end within 40 s")


def check_countdown(frames, label, early):
    """early: a frame from the countdown's first moments, before its image has grown."""
    for player in (0, 1):
        # The halves of the last frames may end a frame apart.
        seen = [f.images[player] for f in frames[:-1]]
        while seen and seen[-1] is None:
            seen.pop()
        order = [name for i, name in enumerate(seen) if i == 0 or seen[i - 1] != name]
        check(order == list(COUNTDOWN_ORDER),
              f"{label}: player {player}'s half showed {order}, not ready, set, go: " +
              " ".join(f"{f.seconds:.2f}:{f.images[player]}" for f in frames))
    first_set = next(f.seconds for f in frames if "set" in f.images.values())
    start = frames[-1].seconds
    gaps = [b.seconds - a.seconds for a, b in zip(frames, frames[1:])]
    print(f"{label}: ready at {frames[0].seconds:.2f} s, set at {first_set:.2f} s, "
          f"race at {start:.2f} s; {len(frames)} grabs, {sum(gaps) / len(gaps):.3f} s apart, "
          f"longest {max(gaps):.3f} s", flush=True)
    # Never early. Late only on a machine too slow for 4 frames a second, where the head-up
    # display holds each frame's share of the countdown to a quarter second.
    check(3.4 - SLACK <= first_set <= 3 * 3.4 + SLACK,
          f"{label}: set came at {first_set:.2f} s, not ~3.4 s")
    check(3.0 - SLACK <= start - first_set <= 3 * 3.0 + SLACK,
          f"{label}: the race began {start - first_set:.2f} s after set, not ~3 s")
    # Keys are held, but nothing moves before the start: the speedometers stay at rest, after
    # a restart too (the craft stand at the start, whatever speed they finished at).
    for player in (0, 1):
        needles = [f.needles[player] for f in frames[:-1] if f.needles[player] is not None]
        check(needles, f"{label}: no speedometer needle seen for player {player}")
        check(all(game.at_rest(n) for n in needles),
              f"{label}: player {player}'s speedometer left rest in the countdown: {needles}")
    for player in (0, 1):
        moved = game.band_difference(game.band(early, player),
                                     game.band(frames[-1].rows, player))
        check(moved < SAME_PLACE,
              f"{label}: player {player}'s view changed by {moved:.1f} during the countdown")


def watch_race(g, art, label, winner, drivers, switch=None):
    """From the start to both result images; checks the drivers' speedometers move, the
    others' stay, and the race time runs and then stops. switch: (seconds, key to let go, key
    to press), once that time into the race has passed and every driver is under way."""
    loser = 1 - winner
    started = time.monotonic()
    moved = dict.fromkeys(drivers, False)
    moved_at = {}
    needles = {p: [] for p in drivers}
    first = g.grab()
    start_needles = {p: game.needle_degrees(first, p) for p in (0, 1)}
    timer_box = game.TIME_TEXT[loser]
    while time.monotonic() < started + 40.0:
        check(g.alive(), f"{label}: the game ended, exit {g.process.returncode}")
        frame = Frame(time.monotonic() - started, g.grab(), finished=True)
        for player in (0, 1):
            needle = frame.needles[player]
            if player in drivers:
                needles[player].append(needle)
                moved[player] |= (needle is not None and start_needles[player] is not None
                                  and abs(needle - start_needles[player]) > 3.0)
                if moved[player]:
                    moved_at.setdefault(player, frame.seconds)
            else:
                check(needle is None or game.at_rest(needle),
                      f"{label}: player {player}, without keys, at {needle:.0f} degrees")
        # The craft must be under way, not just leaving rest: forward brakes a craft that
        # backs faster than a crawl and drives one that does not.
        if (switch and all(moved.values()) and
                frame.seconds >= max(switch[0], max(moved_at.values()) + UNDER_WAY)):
            g.change(switch[1], switch[2])
            print(f"{label}: keys switched at {frame.seconds:.2f} s", flush=True)
            switch = None
        # The keys held from the start must move the drivers well within this.
        check(not switch or frame.seconds < SWITCH_DEADLINE,
              f"{label}: after {frame.seconds:.2f} s the speedometers of {drivers} moved: "
              f"{moved}, last {[needles[p][-3:] for p in drivers]}")
        if frame.images == {winner: "winner", loser: "looser"}:
            break
        check(set(frame.images.values()) <= {None, "winner", "looser"},
              f"{label}: {frame.images} during the race")
        if frame.images[winner] is not None and frame.images[loser] is not None:
            art.keep(f"{label}-result", frame.rows)
            raise Failure(f"{label}: {frame.images}, expected winner for player {winner}")
    else:
        art.keep(f"{label}-no-finish", g.grab())
        raise Failure(f"{label}: no finish within 40 s")
    art.keep(f"{label}-finish", frame.rows)
    print(f"{label}: player {winner} won after {frame.seconds:.2f} s; needles first moved: " +
          ", ".join(f"player {p} at {moved_at[p]:.2f} s" for p in sorted(moved_at)), flush=True)
    check(not switch, f"{label}: the race ended before the keys were switched; the "
                      f"speedometers of {drivers} moved: {moved}")
    check(all(moved.values()),
          f"{label}: speedometers of {drivers} moved: {moved}, from {start_needles}: {needles}")
    for player in drivers:
        changed = game.band_difference(game.band(first, player), game.band(frame.rows, player))
        check(changed > 2 * SAME_PLACE,
              f"{label}: player {player} drove, but the view changed by {changed:.1f} only")
    # The race time ran for the player whose view stood still...
    if loser not in drivers:
        check(game.text_mask(first, timer_box) != game.text_mask(frame.rows, timer_box),
              f"{label}: player {loser}'s race time did not change during the race")
    # ... and stops at the finish, in both halves.
    time.sleep(1.5)
    later = g.grab()
    for player in (0, 1):
        box = game.TIME_TEXT[player]
        check(game.text_mask(frame.rows, box) == game.text_mask(later, box),
              f"{label}: player {player}'s race time changed after the finish")
        check(game.image_shown(later, player, True) == ("winner" if player == winner else "looser"),
              f"{label}: the result image of player {player} did not stay")
    return frame


def restart(g, art, start_rows):
    """Holds m until the countdown shows again; when m went down, and a frame of the
    countdown's first moments with the cameras behind the craft at the start again."""
    g.down("m")
    started = time.monotonic()
    while time.monotonic() < started + 10.0:
        rows = g.grab()
        if all(game.image_shown(rows, p) == "ready" for p in (0, 1)):
            g.up("m")
            break
    else:
        raise Failure("holding m brought no countdown back")
    # The chase cameras look from the craft's last pose for a frame, which a busy machine
    # draws late: wait for the view of the start, well within the ready image's 3.5 s.
    ready = time.monotonic()
    while True:
        time.sleep(0.1)
        rows = g.grab()
        check(all(game.image_shown(rows, p) == "ready" for p in (0, 1)),
              "the countdown after m did not stay at ready")
        back = {p: game.band_difference(game.band(start_rows, p), game.band(rows, p))
                for p in (0, 1)}
        if all(b < SAME_PLACE for b in back.values()) or time.monotonic() > ready + 2.0:
            break
    art.keep("restart-ready", rows)
    print(f"restart: ready {ready - started:.2f} s after m went down, the view of the start "
          f"{time.monotonic() - ready:.2f} s later", flush=True)
    for player in (0, 1):
        check(back[player] < SAME_PLACE,
              f"after m, player {player}'s view differs from the start by {back[player]:.1f}")
    return started, rows


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    art = game.Artefacts(artefact_root, "race")
    with game.on_course(binary, run_dir, art, WAYPOINTS) as g:
        g.wait_for_views()
        first_view = time.monotonic()
        # Player 0 holds forward through the countdown.
        g.down("w")
        countdown = watch_countdown(g, art, "race1", started=first_view)
        start_rows = countdown[0].rows
        check_countdown(countdown, "race1", start_rows)
        finish_rows = watch_race(g, art, "race1", winner=0, drivers=(0,)).rows
        g.up("w")

        far = game.band_difference(game.band(start_rows, 0), game.band(finish_rows, 0))
        check(far > 2 * SAME_PLACE, f"the winner's view at the finish is too like the start ({far:.1f})")

        started, ready_rows = restart(g, art, start_rows)

        # Both players' keys at once: player 1 forward, player 0 reverse at full lock. Reverse
        # drives the restarted craft backwards as at a fresh start (nothing from the first
        # race holds it or pushes it on), so its needle leaves rest and its view swings round.
        # Once the backing craft is under way (a second into the race at the earliest) player
        # 0 changes to forward, which brakes it to a stop and holds it there while held.
        g.down("i", "s", "a")
        countdown = watch_countdown(g, art, "race2", started=started)
        check_countdown(countdown, "race2", ready_rows)
        finish = watch_race(g, art, "race2", winner=1, drivers=(0, 1), switch=(1.0, "s", "w"))
        check(game.at_rest(finish.needles[0]),
              f"race2: forward did not hold the backing craft still: {finish.needles[0]}")


if __name__ == "__main__":
    game.run(main)
