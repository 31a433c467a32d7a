#!/usr/bin/python3
"""DisplayCAL's own web display server (WebWinHTTPPatternGeneratorServer) on 127.0.0.1, driven by a test.

Prints "port N" once it listens (on a port the system picks), "connected" once the program under
test has asked for its first pattern, and "sent" after each pattern. Each line on stdin is one
pattern:
    R G B BR BG BB X Y W H
with 8-bit colours and the geometry as fractions of the area; DisplayCAL answers
"#RRGGBB|#RRGGBB|x|y|w|h". Ends when stdin closes, or after the time limit in seconds given as the
only argument (default 300), whichever comes first.
"""
import os
import sys
import threading

from DisplayCAL import patterngenerators


class LoopbackServer(patterngenerators.WebWinHTTPPatternGeneratorServer):
    """DisplayCAL binds to every interface; a test binds to the loopback interface only."""

    def server_bind(self):
        self.server_address = ("127.0.0.1", self.server_address[1])
        super().server_bind()


def main():
    limit = float(sys.argv[1]) if len(sys.argv) > 1 else 300.0
    # A stuck test must not leave this process behind.
    watchdog = threading.Timer(limit, os._exit, [3])
    watchdog.daemon = True
    watchdog.start()
    server = LoopbackServer(0)
    print("port %d" % server.server_address[1], flush=True)
    server.wait()
    print("connected", flush=True)
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        rgb = [int(v) / 255 for v in fields[0:3]]
        background = [int(v) / 255 for v in fields[3:6]]
        x, y, w, h = (float(v) for v in fields[6:10])
        server.send(rgb, background, x=x, y=y, w=w, h=h)
        print("sent", flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
