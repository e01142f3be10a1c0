#!/usr/bin/env python3
"""The music: the game stops at start without playable music, and plays it otherwise.
  music.py HOVERCRAFT RUN_DIR ARTEFACT_ROOT     (on an X server: on_xserver.sh)

Without "01.mp3", or with garbage in its place, the game prints "FMOD error! (code) text"
and ends with -1 (255) through the exit handler, which a debugger sees run. With the sample
music, SDL's disk driver records what a player would hear: sound, still after start-up; and
Ctrl+C in the console still ends the game.
"""
import array
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import game
from game import check

BROKEN_MUSIC = [
    ("missing", "missing"),
    ("garbage", b"this is no mp3 file\n" * 200),
]
ERROR_LINE = re.compile(r"^FMOD error! \((-?\d+)\) (\S.*)$", re.M)
# Run by gdb in the exit handler. Through gdb's Python and the symbol table only, so that it
# reads the same in a build without debug information. The exit's caller is the first frame
# of the game's own binary past the library's exit frames: however the compiler inlined, it
# is a function of the sound player (with debug information, inlined functions have frames
# of their own).
EXIT_HANDLER_PROBE = """\
import gdb
frame, callers, caller, in_library = gdb.newest_frame(), [], None, False
while frame is not None and len(callers) < 64:
    callers.append(str(frame.name()))
    if gdb.solib_name(frame.pc()) is not None:
        in_library = True
    elif in_library and caller is None:
        caller = callers[-1]
    frame = frame.older()
print("callers: " + " <- ".join(callers))
print("exit called from: " + str(caller))
there = [int(gdb.parse_and_eval("*(void **) &" + name)) != 0 for name in ("gPhysicsSDK", "gScene")]
print("physics to release: " + str(all(there)))
"""


def check_refusal(binary, folder, art, name):
    g = game.Game(binary, folder, art)
    code = g.wait_exit(60)
    if code is None:
        g.quit()
        raise game.Failure(f"{name}: the game did not stop at start")
    g.out.close()
    g.err.close()
    out = g.output()
    match = ERROR_LINE.search(out)
    check(match, f"{name}: no FMOD error line in: {out[-300:]!r}")
    check(int(match.group(1)) != 0, f"{name}: the error line gives code 0")
    check(code == 255, f"{name}: exit code {code}, expected 255 (-1)")
    check(out.rstrip().endswith(match.group(0)), f"{name}: output after the error line")
    game.check_no_sanitizer_report(g)
    print(f"{name}: {match.group(0)!r}, exit {code}", flush=True)


def check_exit_handler(binary, folder, art, name):
    """The debugger stops in the exit handler on the way out of the refusal."""
    gdb = shutil.which("gdb")
    if not gdb:
        print(f"{name}: no gdb here, the exit handler is not watched", flush=True)
        return
    log = art.file(f"{name}-gdb.txt")
    probe = art.file("exit_handler_probe.py")
    with open(probe, "w") as f:
        f.write(EXIT_HANDLER_PROBE)
    with open(log, "w") as f:
        subprocess.run([gdb, "-q", "-batch", "-ex", "break exitCallback", "-ex", "run",
                        "-ex", f"source {probe}", "-ex", "continue",
                        "--args", os.path.abspath(binary)],
                       cwd=folder, stdout=f, stderr=subprocess.STDOUT, timeout=120)
    with open(log) as f:
        text = f.read()
    callers = re.search(r"^callers: (.*)$", text, re.M)
    check(callers and re.match(r"exitCallback\b", callers.group(1)),
          f"{name}: the exit handler did not run (see {log})")
    # Called by exit(-1) from the sound check, or from the music's start where the check is
    # inlined whole, with the physics there to release.
    caller = re.search(r"^exit called from: (.*)$", text, re.M)
    check(caller and re.match(r"SoundPlayer::(checkFmodResult|init)\b", caller.group(1)),
          f"{name}: the exit handler ran from elsewhere ({log})")
    check("physics to release: True" in text, f"{name}: no physics to release at exit ({log})")
    check("exited with code 0377" in text, f"{name}: not ended with -1 under gdb (see {log})")
    print(f"{name}: the exit handler ran from the sound player's exit(-1) in "
          f"{caller.group(1)}", flush=True)


def samples(path, start):
    with open(path, "rb") as f:
        f.seek(start)
        data = f.read()
    data = data[:len(data) // 2 * 2]
    return array.array("h", data)


def check_playing(binary, folder, art):
    recording = art.file("music.raw")
    g = game.Game(binary, folder, art,
                  env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": recording})
    try:
        g.wait_for_views()
        time.sleep(2.0)
        check(os.path.exists(recording), "nothing recorded from the sound device")
        mark = os.path.getsize(recording)
        time.sleep(2.0)
        check(g.alive(), "the game ended while playing")
        later = samples(recording, mark)
        check(len(later) > 10000, f"only {len(later)} samples recorded in 2 s after start-up")
        loud = sum(1 for s in later if abs(s) > 300) / len(later)
        peak = max(abs(s) for s in later)
        print(f"music: {len(later)} samples in 2 s after start-up, {loud:.0%} above 300, "
              f"peak {peak}", flush=True)
        check(loud > 0.2, f"the recording after start-up is silence ({loud:.1%} above 300)")
        # Ctrl+C in the console still ends the game while the music plays.
        g.process.send_signal(signal.SIGINT)
        code = g.wait_exit(10)
        check(code == -signal.SIGINT, f"Ctrl+C did not end the game playing music ({code})")
    finally:
        g.quit()
    game.check_no_sanitizer_report(g)


def main():
    binary, run_dir, artefact_root = sys.argv[1:4]
    art = game.Artefacts(artefact_root, "music")
    scratch = tempfile.mkdtemp(prefix="hover-music-")
    try:
        for name, music in BROKEN_MUSIC:
            folder = game.make_run_dir(run_dir, os.path.join(scratch, name), music=music)
            check_refusal(binary, folder, game.Artefacts(art.path, name), name)
            check_exit_handler(binary, folder, art, name)
        check_playing(binary, run_dir, art)
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    game.run(main)
