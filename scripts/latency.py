#!/usr/bin/python3
"""The timing half of scripts/latency.sh, on the X server named by $DISPLAY:
    latency.py PROGRAM PATCHES
Starts PROGRAM as the client of a Resolve sender on 127.0.0.1 and times PATCHES full-field patches
from the last byte of each message to the first read of the new colour on the screen.
"""
import os
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

LIMIT = 2.0  # s for a patch to show
COLOURS = [(255, 0, 0), (0, 0, 255)]


def message(colour):
    xml = (
        '<?xml version="1.0" encoding="utf-8"?><calibration>'
        '<color red="%d" green="%d" blue="%d" bits="8"/>'
        '<geometry x="0" y="0" cx="1" cy="1"/></calibration>' % colour
    ).encode("utf-8")
    return struct.pack(">I", len(xml)) + xml


def shown(root, x, y):
    data = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
    return (data[2], data[1], data[0])  # BGRX on a 24-bit screen


def wait_for(root, x, y, colour, limit):
    """Seconds from now until the pixel shows colour, None when it does not within limit."""
    start = time.perf_counter()
    while True:
        now = time.perf_counter()
        if shown(root, x, y) == colour:
            return now - start
        if now - start > limit:
            return None
        time.sleep(0.0005)  # leaves the program the processor it needs to draw


def percentile(samples, fraction):
    ordered = sorted(samples)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def main():
    program, count = sys.argv[1], int(sys.argv[2])
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    server.settimeout(30)
    port = server.getsockname()[1]
    screen = display.Display()
    root = screen.screen().root
    geometry = root.get_geometry()
    x, y = geometry.width // 2, geometry.height // 2
    scratch = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", DBUS_SESSION_BUS_ADDRESS="disabled:",
                       XDG_RUNTIME_DIR=scratch.name, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
    os.chmod(scratch.name, 0o700)
    log = open(os.path.join(scratch.name, "lumicheck.log"), "w+")
    lumicheck = subprocess.Popen([program, "--pattern-generator", "resolve://127.0.0.1:%d" % port],
                                 cwd=scratch.name, env=environment, stdin=subprocess.DEVNULL,
                                 stdout=log, stderr=subprocess.STDOUT)
    try:
        try:
            connection, _ = server.accept()
        except socket.timeout:
            print("latency.sh: the program did not connect within 30 s", file=sys.stderr)
            return 1
        # The first patch also waits for the window to be mapped; it is not timed.
        connection.sendall(message((0, 255, 0)))
        if wait_for(root, x, y, (0, 255, 0), 30.0) is None:
            print("latency.sh: the first patch never showed", file=sys.stderr)
            return 1
        samples = []
        for index in range(count):
            colour = COLOURS[index % 2]
            connection.sendall(message(colour))
            elapsed = wait_for(root, x, y, colour, LIMIT)
            if elapsed is None:
                print("patch %d %s: not shown within %.0f s" % (index + 1, colour, LIMIT))
                return 1
            samples.append(elapsed * 1000.0)
            print("patch %2d rgb%s: %6.1f ms" % (index + 1, colour, samples[-1]), flush=True)
            time.sleep(0.05)  # a measuring pace, so that no two patches fall into one frame
        print("median %.1f ms, 90th percentile %.1f ms over %d patches (goal: median <= 60 ms)"
              % (statistics.median(samples), percentile(samples, 0.9), len(samples)))
        return 0
    finally:
        lumicheck.terminate()
        try:
            lumicheck.wait(10)
        except subprocess.TimeoutExpired:
            lumicheck.kill()
            lumicheck.wait()
        if lumicheck.returncode not in (0, -15):
            log.seek(0)
            sys.stderr.write(log.read()[-2000:])


if __name__ == "__main__":
    sys.exit(main())
