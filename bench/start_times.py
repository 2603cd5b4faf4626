#!/usr/bin/env python3
"""Start-up and open-to-first-grid of the program under Xvfb, against a floor.

Each round starts, one after the other:
  - the floor: a minimal Qt Widgets program showing one window
    (varnok-start-floor), time to its window painted;
  - the program to its first window painted (the start screen's picture,
    when a start gets to paint it before the start screen replaces it) and
    to the start screen itself;
  - the program with the start screen answered, then the brick plant handed
    to it as a second start would hand a file over: time from the start of
    the opening to the first painted grid (the project window's outline).

Times come from the programs' own marks (VARNOK_START_MARKS, counted from
VARNOK_START_T0 set just before the launch). The rounds alternate the three,
so that a machine whose speed drifts slows them alike; the figures are the
minimum and the median of the rounds, and the medians against the floor's.

  bench/start_times.py BUILD_DIR [--runs N] [--project FILE]

Needs Xvfb and xdotool (and uses openbox when it is there). Exit status 0
when every round gave its marks, 1 otherwise.
"""
import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    """A private Xvfb (and window manager); returns (display, processes)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    display = ":" + number.decode().strip()
    processes = [xvfb]
    if shutil.which("openbox"):
        processes.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
    return display, processes


class Launch:
    """A program started with the marks switched on; its marks as they come."""

    def __init__(self, command, env, stop_at):
        self.env = dict(env, VARNOK_START_MARKS=stop_at, VARNOK_START_T0=str(time.time_ns()))
        self.process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.pending = b""
        self.marks = []

    def next_mark(self, timeout=30.0):
        """The next mark as (name, milliseconds), or None at the end or
        when none came within the timeout."""
        deadline = time.time() + timeout
        fd = self.process.stderr.fileno()
        while True:
            while b"\n" in self.pending:
                line, _, self.pending = self.pending.partition(b"\n")
                text = line.decode(errors="replace")
                if text.startswith("mark "):
                    name, _, ms = text[5:].rpartition(" ")
                    self.marks.append((name, float(ms)))
                    return self.marks[-1]
            left = deadline - time.time()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            chunk = os.read(fd, 4096)
            if not chunk:
                return None
            self.pending += chunk

    def wait_for(self, predicate):
        while True:
            mark = self.next_mark()
            if mark is None or predicate(mark[0]):
                return mark

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()


def answer_start_screen(env, launch):
    """Clicks OK on the start screen, the active window, until the main
    window's mark comes (the screen enables OK after a quarter of a second);
    returns that mark or None."""
    for _ in range(20):
        time.sleep(0.3)
        window = xdotool(env, "getactivewindow")
        geometry = xdotool(env, "getwindowgeometry", "--shell", window)
        size = dict(line.split("=") for line in geometry.splitlines() if "=" in line)
        x, y = int(size.get("X", 0)), int(size.get("Y", 0))
        width, height = int(size.get("WIDTH", 0)), int(size.get("HEIGHT", 0))
        xdotool(env, "mousemove", str(x + width // 2), str(y + height - 43), "click", "1")
        mark = launch.next_mark(1.0)
        if mark is not None:
            return mark
    return None


def titled_window(name):
    """The start screen: the first window with a title (the picture shown
    before it, when it is painted at all, has none)."""
    return name.startswith("window ") and name != "window "


def one_round(build, env, project):
    figures = {}
    floor = Launch([os.path.join(build, "bench", "varnok-start-floor")], env, "window floor")
    mark = floor.wait_for(lambda name: name == "window floor")
    floor.end()
    if mark:
        figures["floor"] = mark[1]

    program = os.path.join(build, "varnok")
    start = Launch([program], env, "")
    screen = start.wait_for(titled_window)
    start.end()
    first = next((m for m in start.marks if m[0].startswith("window ")), None)
    if first and screen:
        figures["first window"] = first[1]
        figures["start screen"] = screen[1]

    opening = Launch([program], env, "outline")
    screen = opening.wait_for(titled_window)
    main = answer_start_screen(env, opening) if screen else None
    if main:
        time.sleep(0.5)
        # A second start hands the file over to the running one.
        subprocess.run([program, project], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=30)
        opened = opening.wait_for(lambda name: name == "open")
        grid = opening.wait_for(lambda name: name == "outline")
        if opened and grid:
            figures["open to first grid"] = grid[1] - opened[1]
    if "open to first grid" not in figures:
        print("a round without the opening: marks " + ", ".join(m[0] for m in opening.marks), file=sys.stderr)
    opening.end()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="the build folder (a release build)")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--project", default=os.path.join(SOURCE, "examples", "brick_plant.Q30"))
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    display, processes = start_display()
    home = tempfile.mkdtemp(prefix="varnok-start-")
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    project = os.path.join(home, os.path.basename(args.project))
    shutil.copy(args.project, project)
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=home + "/config",
               XDG_DATA_HOME=home + "/data")
    for name in ("QT_QPA_PLATFORM", "VARNOK_CONFIG_DIR", "VARNOK_WORK_DIR", "DBUS_SESSION_BUS_ADDRESS"):
        env.pop(name, None)
    rounds = []
    complete = True
    try:
        one_round(build, env, project)  # warm-up: the settings file is made, the caches filled
        for _ in range(args.runs):
            figures = one_round(build, env, project)
            complete = complete and len(figures) == 4
            rounds.append(figures)
    finally:
        for p in reversed(processes):
            p.terminate()
            p.wait()
        shutil.rmtree(home, ignore_errors=True)

    names = ["floor", "first window", "start screen", "open to first grid"]
    floor = statistics.median([r["floor"] for r in rounds if "floor" in r] or [float("nan")])
    print(f"{'figure':20s} {'min ms':>8s} {'median ms':>10s} {'median / floor':>15s}   ({len(rounds)} rounds)")
    for name in names:
        values = [r[name] for r in rounds if name in r]
        if not values:
            print(f"{name:20s} {'-':>8s}")
            continue
        median = statistics.median(values)
        print(f"{name:20s} {min(values):8.1f} {median:10.1f} {median / floor:15.2f}")
    return 0 if complete else 1


if __name__ == "__main__":
    sys.exit(main())
