"""The built game as a player meets it, for the end-to-end tests: a run folder, the process,
keys through xdotool, and what each player's half of the screen shows.

The tests run on an X server of their own (on_xserver.sh), with a 1024x768 screen whose
upper half is player 1's view and lower half player 0's.
"""
import contextlib
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import screen

WIDTH, HEIGHT = 1024, 768
HALF = HEIGHT // 2
# Screen rows where each player's half starts.
TOP = {0: HALF, 1: 0}
PLAYER_KEYS = {0: {"forward": "w", "back": "s", "left": "a", "right": "d", "upright": "e"},
               1: {"forward": "i", "back": "k", "left": "j", "right": "l", "upright": "o"}}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(main):
    """Runs a test's main(): exit 0 when it passes, 1 with the reason when it fails."""
    try:
        main()
    except Failure as failure:
        print(f"FAIL: {failure}", flush=True)
        sys.exit(1)
    print("PASS", flush=True)


class Artefacts:
    """The folder that keeps a test's screenshots and the game's console output."""

    def __init__(self, root, name):
        self.path = os.path.join(root, name)
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        print(f"artefacts: {self.path}", flush=True)

    def file(self, name):
        return os.path.join(self.path, name)

    def keep(self, name, rows):
        path = self.file(name + ".png")
        screen.write_png(path, len(rows[0]) // 3, len(rows), rows)
        return path


def make_run_dir(source, target, waypoints=None, music=None):
    """A run folder beside the built one: every file linked, with its own course file when
    waypoints (x, y, z triples) are given, and with music None (the built one), "missing"
    or bytes to put in its place."""
    source = os.path.abspath(source)
    os.makedirs(target, exist_ok=True)
    for name in os.listdir(source):
        if name == "data" and waypoints is not None:
            continue
        if name == "01.mp3" and music is not None:
            continue
        os.symlink(os.path.join(source, name), os.path.join(target, name))
    if waypoints is not None:
        data = os.path.join(target, "data")
        os.makedirs(data)
        for name in os.listdir(os.path.join(source, "data")):
            if name != "garden.course":
                os.symlink(os.path.join(source, "data", name), os.path.join(data, name))
        with open(os.path.join(source, "data", "garden.course")) as f:
            models = [line for line in f if line.startswith("model")]
        with open(os.path.join(data, "garden.course"), "w") as f:
            f.writelines(models)
            for x, y, z in waypoints:
                f.write(f"waypoint,{x},{y},{z}\n")
    if isinstance(music, bytes):
        with open(os.path.join(target, "01.mp3"), "wb") as f:
            f.write(music)
    return target


@contextlib.contextmanager
def on_course(binary, run_dir, artefacts, waypoints):
    """The game on a course of the given waypoints, in a run folder of its own that goes
    with it; Esc at the end must close it with exit code 0."""
    scratch = tempfile.mkdtemp(prefix="hover-")
    try:
        g = Game(binary, make_run_dir(run_dir, os.path.join(scratch, "run"), waypoints), artefacts)
        try:
            yield g
        finally:
            code = g.quit()
    finally:
        shutil.rmtree(scratch)
    check(code == 0, f"exit code {code} after Esc")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


class Game:
    def __init__(self, binary, run_dir, artefacts, env=None):
        self.artefacts = artefacts
        self.out = open(artefacts.file("stdout.txt"), "w")
        self.err = open(artefacts.file("stderr.txt"), "w")
        environment = dict(os.environ)
        environment.update(env or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.abspath(binary)], cwd=run_dir, stdout=self.out, stderr=self.err,
                                        env=environment)
        self.held = set()
        self.display = None

    def alive(self):
        return self.process.poll() is None

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def output(self):
        if not self.out.closed:
            self.out.flush()
        with open(self.out.name) as f:
            return f.read()

    def errors(self):
        if not self.err.closed:
            self.err.flush()
        with open(self.err.name) as f:
            return f.read()

    def wait_for_views(self, timeout=60.0):
        """Waits for the first frame with both views drawn; returns the seconds since start."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            check(self.alive(), f"the game ended before drawing, exit {self.process.returncode}")
            try:
                if self.display is None:
                    self.display = screen.Display()
                rows = self.display.grab(WIDTH // 2, 0, WIDTH // 2 + 1, HEIGHT)
            except (SystemExit, RuntimeError):
                time.sleep(0.05)
                continue
            if all(is_view(rows[TOP[p] + HALF // 2][0:3]) for p in (0, 1)):
                seconds = time.monotonic() - self.started
                # Keys go to the window under the pointer.
                xdotool("mousemove", str(WIDTH // 2), str(HEIGHT // 2))
                return seconds
            time.sleep(0.01)
        raise Failure(f"no views drawn within {timeout:.0f} s")

    def grab(self):
        return self.display.grab()

    def down(self, *keys):
        for key in keys:
            xdotool("keydown", key)
            self.held.add(key)

    def up(self, *keys):
        for key in keys:
            xdotool("keyup", key)
            self.held.discard(key)

    def change(self, release, press):
        """Lets go of one key and presses another in one go: on a busy machine a second
        xdotool run can come frames later, frames without either key."""
        xdotool("keyup", release, "keydown", press)
        self.held.discard(release)
        self.held.add(press)

    def tap(self, *keys):
        for key in keys:
            xdotool("keydown", key)
            xdotool("keyup", key)

    def rss_kib(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def quit(self):
        """Esc, as a player ends the game; the exit code."""
        for key in list(self.held):
            self.up(key)
        if self.alive():
            self.tap("Escape")
        code = self.wait_exit(30)
        if code is None:
            self.process.kill()
            code = self.process.wait()
        self.out.close()
        self.err.close()
        return code


def is_view(pixel):
    """A drawn view: neither the black of no frame yet nor the grey clear colour alone."""
    r, g, b = pixel
    return (r, g, b) != (0, 0, 0) and not (max(r, g, b) - min(r, g, b) <= 2 and 70 <= r <= 80)


def half(rows, player):
    return rows[TOP[player]:TOP[player] + HALF]


# The countdown and result images, added onto the view: each lifts one hue of the water and
# the sky to saturation. The countdown images grow over the whole half: every second pixel of
# every second row below the horizon and left of the speedometer is looked at. The result
# images keep their 200 by 100 pixels in the middle of the half.
IMAGE_NAMES = ("ready", "set", "go", "looser")
COUNTDOWN_BOX = (80, HALF - 10, 0, 880, 2)  # rows, columns, step
RESULT_BOX = (HALF // 2 - 50, HALF // 2 + 50, WIDTH // 2 - 100, WIDTH // 2 + 100, 1)
IMAGE_LEAST_PIXELS = 400


def _table(bit, test):
    return bytes(bit if test(v) else 0 for v in range(256))


# Each pixel test on a channel is a bit of a translation table; the three channels' bits
# are joined lane by lane through one big integer each, and a box is then counted by its
# codes, all at C speed: a grab and its tests must fit well inside the go image's half
# second on a busy machine.
_RED_CODE = bytes(a | b | c for a, b, c in zip(_table(1, lambda v: v >= 200),
                                                 _table(2, lambda v: v >= 235),
                                                 _table(4, lambda v: v >= 250)))
_GREEN_CODE = _table(8, lambda v: v >= 250)
_BLUE_CODE = _table(16, lambda v: v >= 230)


def _channels(rows, x0, x1, step):
    """The r, g and b bytes of every step-th pixel of columns [x0, x1) of the rows, joined."""
    s = 3 * step
    return tuple(b"".join(row[3 * x0 + c:3 * x1:s] for row in rows) for c in range(3))


def _codes(channels, tables):
    """A byte per pixel: the bits the tables give its channels, or-ed together."""
    joined = 0
    for channel, table in zip(channels, tables):
        joined |= int.from_bytes(channel.translate(table), "little")
    return joined.to_bytes(len(channels[0]), "little")


def _image_name(code):
    r200, r235, r250, g250, b230 = (bool(code & bit) for bit in (1, 2, 4, 8, 16))
    if b230:
        # Blue-saturated pixels are the looser image's or none.
        return "looser" if g250 and not r235 else None
    if r250:
        return "set" if g250 else "ready"
    return "go" if g250 and not r200 else None


_IMAGE_CODES = {code: _image_name(code) for code in range(32)}


def image_shown(rows, player, finished=False):
    """The race image over a player's half: "ready", "set", "go", "winner", "looser" or None.
    Yellow is "set" in the countdown and "winner" after the finish."""
    counts = dict.fromkeys(IMAGE_NAMES, 0)
    y0, y1, x0, x1, step = RESULT_BOX if finished else COUNTDOWN_BOX
    codes = _codes(_channels(half(rows, player)[y0:y1:step], x0, x1, step),
                   (_RED_CODE, _GREEN_CODE, _BLUE_CODE))
    for code, name in _IMAGE_CODES.items():
        if name is not None:
            counts[name] += codes.count(code)
    name, count = max(counts.items(), key=lambda item: item[1])
    if count < IMAGE_LEAST_PIXELS:
        return None
    if name == "set" and finished:
        return "winner"
    return name


DIAL_RADIUS = 50
# The needle's red, and the ring of the dial where it is looked for, as bits of a code.
_NEEDLE_CODE = (_table(1, lambda v: v >= 200), _table(2, lambda v: v < 110),
                _table(4, lambda v: v < 110))
_NEEDLE_OFFSETS = [(x - DIAL_RADIUS, DIAL_RADIUS - y)
                   for y in range(2 * DIAL_RADIUS) for x in range(2 * DIAL_RADIUS)]
_NEEDLE_RING = bytes(8 if 64 <= dx * dx + dy * dy <= 44 * 44 else 0 for dx, dy in _NEEDLE_OFFSETS)


def needle_degrees(rows, player):
    """Angle of the speedometer's red needle, degrees anticlockwise from the right: 210 at
    standstill, smaller the faster the craft goes. None when no needle is seen."""
    cx, cy = WIDTH - DIAL_RADIUS - 10, TOP[player] + HALF - DIAL_RADIUS - 10
    channels = _channels(rows[cy - DIAL_RADIUS:cy + DIAL_RADIUS], cx - DIAL_RADIUS,
                         cx + DIAL_RADIUS, 1)
    codes = _codes(channels + (_NEEDLE_RING,), _NEEDLE_CODE + (bytes(range(256)),))
    hits = [_NEEDLE_OFFSETS[m.start()] for m in re.finditer(b"\x0f", codes)]
    if len(hits) < 10:
        return None
    return math.degrees(math.atan2(sum(dy for _, dy in hits), sum(dx for dx, _ in hits))) % 360.0


def at_rest(angle):
    return angle is not None and abs(angle - 210.0) < 6.0


# Rows of each half from the texts down to the top of the countdown image at its start:
# sky, horizon and the course in the distance. Where the craft stands decides what they show.
SCENE_BAND = (45, 110)


def band(rows, player):
    return half(rows, player)[SCENE_BAND[0]:SCENE_BAND[1]]


def band_difference(a, b):
    """Mean absolute difference per channel between two equal boxes of rows."""
    total = count = 0
    for ra, rb in zip(a, b):
        total += sum(abs(p - q) for p, q in zip(ra, rb))
        count += len(ra)
    return total / max(count, 1)


# The race time text "Time: ... Sekunden" of each player, as screen boxes (x0, y0, x1, y1).
TIME_TEXT = {0: (495, HALF + 2, 640, HALF + 22), 1: (495, 24, 640, 44)}
POSITION_TEXT = {0: (95, HALF + 2, 290, HALF + 22), 1: (95, 24, 290, 44)}


def text_mask(rows, box):
    """The white pixels of a text box: where the glyphs lie."""
    x0, y0, x1, y1 = box
    return tuple(bytes(int(min(row[3 * x:3 * x + 3]) >= 235) for x in range(x0, x1))
                 for row in rows[y0:y1])


def mask_pixels(mask):
    return sum(sum(row) for row in mask)


def count(rows, box, wanted):
    """Pixels of a box (x0, y0, x1, y1) for which wanted(r, g, b) holds."""
    x0, y0, x1, y1 = box
    n = 0
    for row in rows[y0:y1]:
        for r, g, b in zip(row[3 * x0:3 * x1:3], row[3 * x0 + 1:3 * x1:3], row[3 * x0 + 2:3 * x1:3]):
            n += wanted(r, g, b)
    return n


def wait_for_race(g, timeout=30.0):
    """Waits until the countdown images are gone from both halves; the frame."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        check(g.alive(), f"the game ended, exit {g.process.returncode}")
        rows = g.grab()
        if image_shown(rows, 0) is None and image_shown(rows, 1) is None:
            return rows
    raise Failure(f"the countdown did not end within {timeout:.0f} s")


def check_no_sanitizer_report(g):
    report = [line for line in g.errors().splitlines()
              if "Sanitizer" in line or "runtime error:" in line]
    check(not report, "sanitizer report: " + " | ".join(report[:5]))


def main(argv):
    """game.py view X Y: the screen's pixel at x, y (from the top left) as "r g b"; exit 0
    when it shows a drawn view, 1 when not, 2 when the screen cannot be read."""
    if len(argv) != 3 or argv[0] != "view":
        print(main.__doc__, file=sys.stderr)
        return 2
    x, y = int(argv[1]), int(argv[2])
    try:
        pixel = tuple(screen.Display().grab(x, y, x + 1, y + 1)[0][0:3])
    except (SystemExit, RuntimeError):
        return 2
    print(*pixel)
    return 0 if is_view(pixel) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
