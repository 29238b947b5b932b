#!/usr/bin/env python3
"""first_map.py RUNS PROGRAM [ARGS...]: starts PROGRAM RUNS times on $DISPLAY and prints, one
per line, the milliseconds from just before the process is created until the X server reports
the first window it maps (MapNotify on the root window, as xev sees it: nothing polls)."""
import os
import select
import subprocess
import sys
import time


class RootEvents:
    """The root window's structure events, one line per event, from xev."""

    def __init__(self):
        self.xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.pending = b""

    def wait_for_map(self, seconds):
        """True once a MapNotify arrives within `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                if line.startswith(b"MapNotify"):
                    return True
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.xev.stdout], [], [], left)[0]:
                return False
            chunk = os.read(self.xev.stdout.fileno(), 65536)
            if not chunk:
                return False
            self.pending += chunk

    def close(self):
        self.xev.terminate()
        self.xev.wait()


def ready(events):
    # A throw-away window shows that xev listens, so no map of the program is missed.
    for _ in range(10):
        probe = subprocess.Popen(["xmessage", "x"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = events.wait_for_map(3)
        probe.terminate()
        probe.wait()
        if mapped:
            return
    raise SystemExit("xev sees no windows")


def first_map(command):
    events = RootEvents()
    try:
        ready(events)
        events.pending = b""
        start = time.monotonic()
        program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = events.wait_for_map(60)
        elapsed = (time.monotonic() - start) * 1000
        program.terminate()
        program.wait()
        if not mapped:
            raise SystemExit("the program mapped no window")
        return elapsed
    finally:
        events.close()


runs = int(sys.argv[1])
for _ in range(runs):
    print("%.0f" % first_map(sys.argv[2:]), flush=True)
