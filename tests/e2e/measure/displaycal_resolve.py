#!/usr/bin/python3
"""DisplayCAL's own Resolve sender (ResolveCMPatternGeneratorServer) on 127.0.0.1, driven by a test.

Prints "port N" once it listens (on a port the system picks), "connected" once the program under
test has connected, and "sent" after each patch. Each line on stdin is one patch:
    BITS R G B BR BG BB X Y W H
with the colours as integers from 0 to 2^BITS - 1 and the geometry as DisplayCAL passes it
(fractions of the test area). Ends when stdin closes, or after the time limit in seconds given as
the only argument (default 300), whichever comes first.
"""
import os
import socket
import sys
import threading

from DisplayCAL import patterngenerators


class LoopbackSocket(socket.socket):
    """DisplayCAL binds to every interface; a test binds to the loopback interface only."""

    def bind(self, address):
        super().bind(("127.0.0.1", address[1]))


def main():
    limit = float(sys.argv[1]) if len(sys.argv) > 1 else 300.0
    # A stuck test must not leave this process behind.
    watchdog = threading.Timer(limit, os._exit, [3])
    watchdog.daemon = True
    watchdog.start()
    patterngenerators.socket = LoopbackSocket
    server = patterngenerators.ResolveCMPatternGeneratorServer(port=0)
    print("port %d" % server.socket.getsockname()[1], flush=True)
    server.wait()
    print("connected", flush=True)
    for line in sys.stdin:
        fields = line.split()
        if not fields:
            continue
        bits = int(fields[0])
        top = 2**bits - 1
        rgb = [int(v) / top for v in fields[1:4]]
        background = [int(v) / top for v in fields[4:7]]
        x, y, w, h = (float(v) for v in fields[7:11])
        server.send(rgb, background, bits=bits, x=x, y=y, w=w, h=h)
        print("sent", flush=True)
    server.disconnect_client()
    server.socket.close()
    os._exit(0)


if __name__ == "__main__":
    main()
